#pragma once
// Draws the host dialogs (platform/desktop/HostDialogs.h) as Dear ImGui windows over the game and
// passes the player's clicks back; interstitials and banners as notices unless the dialogs show
// cards. Call inside an ImGui frame; sizes in ImGui's window points.
namespace zf {

class Engine;
class HostDialogs;
class TextTable;
class UiFont;

// `pointsPerPixel` converts the banner's screen pixels to ImGui points. The texts are the
// engine's (in its language); without one, the built-in table's first column.
void drawHostDialogs(HostDialogs& dialogs, Engine* engine, double now, float displayWidth,
                     float displayHeight, int screenHeightPixels, float pointsPerPixel);
// The dialogs' characters in every language of `texts`, for the font to have before the first
// dialog opens.
void learnHostDialogTexts(UiFont& font, const TextTable& texts);

}  // namespace zf
