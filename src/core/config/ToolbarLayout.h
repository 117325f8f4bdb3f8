#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/config/ProgramMode.h"
#include "core/config/Session.h"

namespace vexlo {

// The style of a toolbar button, by the digit that starts its layout token.
enum class ToolbarButtonStyle { Normal, Toggle, Group, Separator, Placeholder, DropDown };

// One button of a toolbar as its layout text describes it.
struct ToolbarButton {
    ToolbarButtonStyle style = ToolbarButtonStyle::Normal;
    // The key: the name of a picture button, "s" + the name of a separator, empty for a
    // placeholder.
    std::string key;
    int picture = 0;  // picture buttons count from 1 in layout order; 0 for the others
    int caption = 0;  // string number of the tooltip; 0 when the caption text has none
    int width = 0;    // of a placeholder

    bool operator==(const ToolbarButton&) const = default;
};

// The main window's toolbar.
inline constexpr std::string_view kMainToolbarLayout = "5a,5b,31,0c,0d,0e,0f,32,0g,0h,33,0i";
inline constexpr std::string_view kMainToolbarCaptions = "103,104,122,123,124,135,132,133,150";
inline constexpr int kMainToolbarPictures = 11;
inline constexpr int kMainToolbarSparePictures = 2;

// The buttons of a layout text ("5a,5b,31,0c", a style digit and a name per token) with the
// captions text ("103,104,122", string numbers separated by ",", one per picture button).
// Building ends with the picture button whose number is the picture count less the spare
// pictures; without such a button every token is taken. Tokens with no name or a style
// outside 0 to 5 are passed over.
std::vector<ToolbarButton> ParseToolbarLayout(std::string_view layout, std::string_view captions,
                                              int pictureCount, int sparePictures);

// Which buttons a hidden-button list ("c,s1") hides, by button: every button is shown except
// those the list names, keys compared without regard to case; keys that name no button are
// passed over.
std::vector<bool> HiddenButtons(const std::vector<ToolbarButton>& buttons, std::string_view list);

// The hidden-button list of the buttons flagged hidden, in toolbar order.
std::string HiddenButtonList(const std::vector<ToolbarButton>& buttons,
                             const std::vector<bool>& hidden);

// The list the toolbar applies in a mode: the extended commands also hide Add Menu, Add
// Submenu and Add Separator.
std::string HiddenButtonsInMode(std::string list, ProgramMode mode);

// The current mode's stored list (ToolbarHiddenButtons); empty when none is stored.
std::string StoredHiddenButtons(const Settings& settings);
// Stores the current mode's list, or deletes the key when the list is empty.
void StoreHiddenButtons(Session& session, const std::string& list);

}  // namespace vexlo
