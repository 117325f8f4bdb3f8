/*
 * Turns a toolbar's layout text and caption numbers into ToolbarButton values, and converts
 * between buttons and the comma-separated list of hidden keys held in ToolbarHiddenButtons.
 * HiddenButtons reads such a list into one flag per button, and HiddenButtonList turns the flags
 * back into a list. HiddenButtonsInMode adds a mode's fixed keys, and StoreHiddenButtons writes a
 * list back to the settings.
 */
#include "core/config/ToolbarLayout.h"

#include <optional>

#include "core/ini/AbsentMarker.h"
#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"
#include "core/text/Parse.h"

namespace vexlo {

namespace {

// Numbers below 0, above 1,000,000 or not whole give 0, so the cast to int cannot overflow.
int NumberOr0(std::string_view text) {
    const std::optional<long> number = ParseWholeNumber(text);
    return number && *number >= 0 && *number <= 1'000'000 ? static_cast<int>(*number) : 0;
}

}  // namespace

std::vector<ToolbarButton> ParseToolbarLayout(std::string_view layout, std::string_view captions,
                                              int pictureCount, int sparePictures) {
    const std::vector<std::string_view> captionNumbers = SplitAt(captions, ',');
    // With the main toolbar's 11 pictures and 2 spare, building stops at picture 9. In
    // kMainToolbarLayout that is "i", the last token, and the nine captions go to pictures 1 to 9.
    const int lastPicture = pictureCount - sparePictures;
    std::vector<ToolbarButton> buttons;
    int pictures = 0;
    for (std::string_view token : SplitAt(layout, ',')) {
        token = TrimBlanks(token);
        // A token needs a style digit and at least one name character.
        if (token.size() < 2 || token.front() < '0' || token.front() > '5') {
            continue;
        }
        ToolbarButton button;
        button.style = static_cast<ToolbarButtonStyle>(token.front() - '0');
        const std::string_view name = token.substr(1);
        // Separators and placeholders get no picture or caption. Styles 0, 1, 2 and 5 are picture
        // buttons, numbered in order; each takes the caption at its picture number, or 0 past the
        // end of the captions.
        switch (button.style) {
            case ToolbarButtonStyle::Separator:
                button.key = "s" + std::string(name);
                break;
            case ToolbarButtonStyle::Placeholder:
                button.width = NumberOr0(name);
                break;
            default:
                button.key = std::string(name);
                button.picture = ++pictures;
                const auto index = static_cast<std::size_t>(pictures - 1);
                if (index < captionNumbers.size()) {
                    button.caption = NumberOr0(captionNumbers[index]);
                }
        }
        buttons.push_back(std::move(button));
        // The picture != 0 test stops a lastPicture of 0 or below from ending the build at a
        // separator or placeholder.
        if (buttons.back().picture != 0 && buttons.back().picture == lastPicture) {
            break;
        }
    }
    return buttons;
}

std::vector<bool> HiddenButtons(const std::vector<ToolbarButton>& buttons, std::string_view list) {
    std::vector<bool> hidden(buttons.size(), false);
    for (const std::string_view key : SplitAt(list, ',')) {
        const std::string_view wanted = TrimBlanks(key);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            // Every button whose key matches is hidden, duplicates included. An empty key in the
            // list hides nothing, so placeholders, whose keys are empty, are never hidden.
            if (!wanted.empty() && EqualsIgnoreCase(buttons[i].key, wanted)) {
                hidden[i] = true;
            }
        }
    }
    return hidden;
}

std::string HiddenButtonList(const std::vector<ToolbarButton>& buttons,
                             const std::vector<bool>& hidden) {
    std::string list;
    for (std::size_t i = 0; i < buttons.size() && i < hidden.size(); ++i) {
        // Buttons without a key are left out even when flagged.
        if (hidden[i] && !buttons[i].key.empty()) {
            list += (list.empty() ? "" : ",") + buttons[i].key;
        }
    }
    return list;
}

std::string HiddenButtonsInMode(std::string list, ProgramMode mode) {
    if (mode == ProgramMode::ExtendedCommands) {
        // The keys are appended even to an empty list, giving ",c,d,e"; HiddenButtons passes over
        // the empty first key.
        list += ",c,d,e";
    }
    return list;
}

std::string StoredHiddenButtons(const Settings& settings) {
    return PresentOrEmpty(settings.text(Setting::ToolbarHiddenButtons));
}

void StoreHiddenButtons(Session& session, const std::string& list) {
    // An empty list is replaced by the absent marker and goes through saveChanged; a non-empty
    // list is written with save every time.
    if (list.empty()) {
        session.settings().set(Setting::ToolbarHiddenButtons, AbsentMarker());
        session.saveChanged(Setting::ToolbarHiddenButtons);
    } else {
        session.settings().set(Setting::ToolbarHiddenButtons, list);
        session.save(Setting::ToolbarHiddenButtons);
    }
}

}  // namespace vexlo
