#pragma once
// A strip at the top of the screen while the preference store keeps nothing (its
// savingProblem()), so that the player learns it before the progress is lost, not from a log.
// Call inside an ImGui frame; sizes in ImGui's window points.
#include <string>

namespace zf {

// `text` names the problem (the text table's "save.failing"); nothing is drawn for an empty one.
void drawSaveNotice(const std::string& text, float displayWidth);

}  // namespace zf
