#pragma once
// Scene files (content/scenes/NAME.json) and templates (content/templates/NAME.json).
//
//   scene:    {"objects": [OBJECT, ...]}
//   template: OBJECT
//   OBJECT:   {"name": "Player", "tag": "Player", "layer": 0, "active": true,
//              "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],   (local; Euler
//              degrees) "components": [{"type": "ClassName", "field": value, ...}, ...],
//              "children": [OBJECT, ...]}
//   or an instance of a template: {"template": "NAME", ...any OBJECT keys...,
//              "patch": {"Child/Path": {...OBJECT keys...}}}
//     - name, tag, layer, active and placement replace the template root's;
//     - a component entry whose type the object already has patches the first such component
//       not yet patched by the same list (its fields override); others are added;
//     - children are appended; "patch" applies the same rules to descendants by path.
//   "layer" takes an index or a layer name of project.json.
//   Objects nest at most 256 deep, templates 16; an object holds at most 1024 components.
//
// References in fields are paths: "/A/B" from the scene roots ("/" in a template file means the
// template's root: "/Hips/Spine"), "." this object, "./Child", "../Sibling", and "#Type" after
// any of them for a component. null is none.
//
// Loading is all or nothing: the whole tree is built while the world holds lifecycle calls, every
// field is read, and only then do onCreate / onEnable run. A broken file is refused with one
// LoadError line "FILE: /object/path: field: reason" and nothing of it remains; so is a tree one
// of whose objects throws in onCreate / onEnable ("FILE: /object/path#Class: onCreate threw:
// what"): what had started is destroyed with its callbacks.
#include <string>
#include <vector>

#include "core/object/World.h"
#include "core/reflect/FieldTraits.h"

namespace zf {

struct Project;

namespace SceneFile {

// Builds the scene's objects as roots of `scene`. Throws LoadError.
void load(World& world, Scene& scene, const std::string& file, const Project& project);
// Builds a template instance (under `parent`, or as a root of the active scene). Throws LoadError.
SceneObject& instantiateTemplate(World& world, const std::string& name, const Project& project,
                                 Transform* parent = nullptr);
// Builds objects from an already parsed scene document; `file` names it in errors.
std::vector<SceneObject*> build(World& world, const Json& document, const std::string& file,
                                const Project& project, Transform* parent = nullptr);
// Forgets the template files the world has read (after editing them while it runs).
void clearTemplateCache(World& world);

}  // namespace SceneFile
}  // namespace zf
