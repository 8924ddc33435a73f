#pragma once
// The console: one command a line, one answer line per command (`find` answers one line per
// object found). Errors answer "error: ..." naming what was not found, and the run goes on.
//
//   tree [path]                 the hierarchy as one line of JSON (inactive objects marked)
//   get PATH.field              an object's name, tag, layer, active, position, rotation,
//                               localPosition, localScale, or a component's field (PATH#Type.field)
//   set PATH.field VALUE        VALUE as JSON (a bare or "quoted" word is a string)
//   call PATH#Type.op [ARGS]    runs the operation (up to four arguments, each a JSON value;
//                               points as [x, y, z], objects as paths); answers its result as
//                               JSON, or ok
//   find TYPE                   the path of every active object carrying a TYPE
//   wait SECONDS | frames N     advance the game
//   load SCENE                  a name or a build index, at once
//   scene                       the active scene's name and build index: "Menu 0"
//   prefs                       every stored key: "key<TAB>type<TAB>value", and for the player
//                               record's keys <TAB>SavePlayerData.field
//   prefs set KEY int|float|string VALUE | prefs delete KEY | prefs clear
//   timescale X | quit
// Other modules add commands (input, UI clicks) with addCommand.
//
// Words are split at white space. "Double quotes" make one word of what they hold, anywhere in
// a line: "/Main Camera#ThirdPersonOrbitCam.angleH", axis "Mouse X" 1. Inside and outside quotes
// \" stands for a quote and \\ for a backslash. A JSON value that starts with [ or { runs to its
// matching bracket and is kept as written. An unterminated quote or bracket fails the line.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zf {

class World;
class SceneManager;
class PreferenceStore;
class SceneObject;

// One word of a command line, its quotes and escapes taken out. `quoted`: part of it was in
// quotes, so as a value it is text, never JSON.
struct Word {
  std::string text;
  bool quoted = false;

  bool operator==(const Word&) const = default;
};

// The words of a command line, as described above; throws std::invalid_argument naming an
// unterminated quote or bracket.
std::vector<Word> splitWords(const std::string& line);

class Console {
 public:
  using Command = std::function<std::string(const std::vector<std::string>& args)>;

  Console(World& world, SceneManager* scenes, PreferenceStore* prefs);

  // How `wait` and `frames` advance the game: run N frames.
  void setAdvance(std::function<void(long long frames)> advance, double frameTime) {
    m_advance = std::move(advance);
    m_frameTime = frameTime;
  }
  // What `load` does before it switches scene (leaving a match as the game's own exits do).
  void setBeforeLoad(std::function<void()> before) { m_beforeLoad = std::move(before); }
  void addCommand(const std::string& name, Command command) {
    m_commands[name] = std::move(command);
  }

  std::string run(const std::string& line);

  // An object by path from the roots of the loaded scenes, inactive ones included.
  SceneObject* resolve(const std::string& path) const;

 private:
  std::string tree(const std::vector<std::string>& args);
  std::string get(const std::vector<std::string>& args);
  std::string set(const std::vector<Word>& args);
  std::string call(const std::vector<Word>& args);
  std::string find(const std::vector<std::string>& args);
  std::string prefsCommand(const std::vector<std::string>& args);
  std::string sceneCommand(const std::vector<std::string>& args);

  World& m_world;
  SceneManager* m_scenes;
  PreferenceStore* m_prefs;
  std::function<void(long long)> m_advance;
  std::function<void()> m_beforeLoad;
  double m_frameTime = 1.0 / 60.0;
  std::map<std::string, Command> m_commands;
};

}  // namespace zf
