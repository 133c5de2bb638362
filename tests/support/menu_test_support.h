#pragma once
// The front end's tests: a program on the fake machine with the defaults and the text tables
// loaded, the menu colours and keys by name, and the page as it stood at each key taken.
#include <gtest/gtest.h>

#include <vector>

#include "fake/fake_machine.h"
#include "menu/main_menu.h"
#include "platform/text_page.h"
#include "records/program.h"

namespace quorx::testing {

inline const uint8_t NORMAL = makeAttribute(7, 1);    // an item
inline const uint8_t CURRENT = makeAttribute(14, 5);  // the highlighted item
inline const uint8_t MARKED = makeAttribute(7, 5);    // the item whose window is open
inline const KeyCode ENTER = charKey(KEY_ENTER);
inline const KeyCode ESCAPE = charKey(KEY_ESCAPE);
inline const KeyCode UP = extendedKey(SCAN_UP);
inline const KeyCode DOWN = extendedKey(SCAN_DOWN);
inline const KeyCode LEFT = extendedKey(SCAN_LEFT);
inline const KeyCode RIGHT = extendedKey(SCAN_RIGHT);

struct MenuTest : ::testing::Test {
    fake::FakeMachine machine;
    Program program{machine};
    // The page as it stood, and the key, at each key the program took.
    std::vector<TextPage> pagesAtKeys;
    std::vector<KeyCode> keysTaken;

    MenuTest() {
        resetMenus();
        machine.setTimeLimit(fake::seconds(60));
        machine.setKeyHook([this](fake::FakeMachine& m, const KeyCode& key) {
            pagesAtKeys.push_back(m.page());
            keysTaken.push_back(key);
        });
    }
    // The settings and the text tables as at start-up.
    void resetMenus() {
        setDefaults(program.settings);
        loadMenuTables(program.tables);
    }
    void useMouse() { program.mouseState = {MOUSE_PRESENT, MOUSE_HOME_X, MOUSE_HOME_Y, 0, 0}; }
    void type(const std::vector<KeyCode>& keys) {
        for (const KeyCode& k : keys) machine.typeKey(k);
    }
    void typeAfter(double secondsFromNow, const KeyCode& key) {
        machine.typeKeyAt(machine.now() + fake::seconds(secondsFromNow), key);
    }
};

}  // namespace quorx::testing
