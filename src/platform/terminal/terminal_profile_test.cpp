/*
 * Checks the profile decisions on made-up environments, so the results do not depend on the
 * terminal or locale the tests run in. The helper builds an environment from plain values, and
 * tables of cases pass it to chooseProfile, one table each for where the game runs, the mouse
 * override and the glyphs. The last test calls the codeset and locale name checks directly.
 */
#include "platform/terminal/terminal_profile.h"

#include <gtest/gtest.h>

#include <string>

namespace quorx::terminal {
namespace {

// An environment from its variables; nullptr for one not set.
TerminalEnvironment environment(const char* term, const char* colorTerm = nullptr,
                                const char* sty = nullptr, const char* tmux = nullptr,
                                const char* mouse = nullptr, bool utf8 = true,
                                std::optional<bool> fullConsoleFont = std::nullopt) {
    // Keeps unset and empty apart: nullptr becomes nullopt, while "" becomes a present but empty
    // string, which the "empty STY" case relies on.
    auto value = [](const char* v) { return v ? std::optional<std::string>(v) : std::nullopt; };
    // The values follow the field order of TerminalEnvironment. The first five fields share one
    // type, so reordering them there would still compile but mix up the variables here.
    return {value(term), value(colorTerm), value(sty), value(tmux), value(mouse),
            utf8,        fullConsoleFont};
}

// insideScreen looks only at whether STY and TMUX are non-empty, so their exact contents do not
// matter to the results.
constexpr const char* STY = "4242.pts-1.host";
constexpr const char* TMUX = "/tmp/tmux-1000/default,4242,0";

// The expected mouse value also serves, inverted, as the expected answer of insideScreen. A case
// that sets QUORX_MOUSE therefore does not belong in this table.
struct ProfileCase {
    const char* where;
    TerminalEnvironment environment;
    ColorMode colors;
    bool mouse;
};

TEST(TerminalProfile, ColoursAndTheMouseByWhereTheGameRuns) {
    using enum ColorMode;
    // Some rows differ in a single point. With TERM=screen-256color and COLORTERM=truecolor, TMUX
    // gives TRUECOLOR and a tracked mouse, while STY gives PALETTE_256 and no mouse. With "xterm"
    // and an inherited STY, COLORTERM is dropped and 16 colours remain.
    const ProfileCase cases[] = {
        {"xterm", environment("xterm"), ANSI_16, true},
        {"xterm, truecolor", environment("xterm", "truecolor"), TRUECOLOR, true},
        {"kitty", environment("xterm-kitty", "truecolor"), TRUECOLOR, true},
        {"tmux", environment("tmux-256color", nullptr, nullptr, TMUX), PALETTE_256, true},
        {"tmux, truecolor inherited", environment("tmux-256color", "truecolor", nullptr, TMUX),
         TRUECOLOR, true},
        {"tmux set to TERM=screen-256color",
         environment("screen-256color", "truecolor", nullptr, TMUX), TRUECOLOR, true},
        {"screen", environment("screen", nullptr, STY), ANSI_16, false},
        {"screen, truecolor inherited", environment("screen", "truecolor", STY), ANSI_16, false},
        {"screen-256color, truecolor inherited", environment("screen-256color", "truecolor", STY),
         PALETTE_256, false},
        {"screen for an xterm-256color", environment("screen.xterm-256color", "24bit", STY),
         PALETTE_256, false},
        {"screen inside tmux", environment("screen", "truecolor", STY, TMUX), ANSI_16, false},
        {"tmux inside screen", environment("tmux-256color", "truecolor", STY, TMUX), TRUECOLOR,
         true},
        {"screen over ssh: TERM, no STY", environment("screen", "truecolor"), ANSI_16, false},
        {"STY kept, TERM changed", environment("xterm", "truecolor", STY), ANSI_16, false},
        {"empty STY", environment("xterm", "truecolor", ""), TRUECOLOR, true},
        {"Linux console", environment("linux"), ANSI_16, true},
        {"no TERM", environment(nullptr), ANSI_16, true},
    };
    for (const auto& c : cases) {
        // EXPECT failures do not stop the loop, so the trace tells which row failed.
        SCOPED_TRACE(c.where);
        const TerminalProfile profile = chooseProfile(c.environment);
        EXPECT_EQ(profile.colors, c.colors);
        EXPECT_EQ(profile.mouse, c.mouse);
        EXPECT_EQ(insideScreen(c.environment), !c.mouse);
    }
}

TEST(TerminalProfile, QuorxMouseDecidesOverTheDefault) {
    // Each value is tried inside and outside screen. A recognised one gives the same result in
    // both places; "" and "maybe" leave the default, which is off in screen and on elsewhere.
    const struct {
        const char* value;
        bool inScreen, elsewhere;
    } cases[] = {
        {"on", true, true},   {"ON", true, true},    {"1", true, true},
        {"yes", true, true},  {"off", false, false}, {"0", false, false},
        {"No", false, false}, {"", false, true},     {"maybe", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("QUORX_MOUSE=") + c.value);
        EXPECT_EQ(chooseProfile(environment("screen", nullptr, STY, nullptr, c.value)).mouse,
                  c.inScreen);
        EXPECT_EQ(chooseProfile(environment("xterm", nullptr, nullptr, nullptr, c.value)).mouse,
                  c.elsewhere);
    }
}

TEST(TerminalProfile, GlyphsByTheLocaleAndTheConsole) {
    // fullConsoleFont is left unset in these cases, so "linux" with UTF-8 expects LINUX_CONSOLE
    // and not the full-font set. "linux-16color" shows that TERM is matched by its prefix.
    const struct {
        const char* term;
        bool utf8;
        GlyphSet glyphs;
    } cases[] = {
        {"xterm", true, GlyphSet::UNICODE},
        {"xterm", false, GlyphSet::DEC_GRAPHICS},
        {"screen", false, GlyphSet::DEC_GRAPHICS},
        {"linux", true, GlyphSet::LINUX_CONSOLE},
        {"linux-16color", true, GlyphSet::LINUX_CONSOLE},
        {"linux", false, GlyphSet::ASCII},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.term) + (c.utf8 ? ", UTF-8" : ", not UTF-8"));
        EXPECT_EQ(
            chooseProfile(environment(c.term, nullptr, nullptr, nullptr, nullptr, c.utf8)).glyphs,
            c.glyphs);
    }
}

TEST(TerminalProfile, Utf8ByCodesetOrByALocalesName) {
    EXPECT_TRUE(isUtf8Codeset("UTF-8"));
    EXPECT_TRUE(isUtf8Codeset("utf8"));
    EXPECT_FALSE(isUtf8Codeset("ANSI_X3.4-1968"));  // the C locale's
    EXPECT_FALSE(isUtf8Codeset("ISO-8859-1"));
    EXPECT_FALSE(isUtf8Codeset(""));

    // Only the part after the dot and before any '@' is compared, without regard to case.
    EXPECT_TRUE(localeNameSaysUtf8("en_US.UTF-8"));
    EXPECT_TRUE(localeNameSaysUtf8("C.utf8"));
    EXPECT_TRUE(localeNameSaysUtf8("de_DE.UTF-8@euro"));
    EXPECT_TRUE(localeNameSaysUtf8("UTF-8"));  // macOS's LC_CTYPE, passed on by ssh
    // Names without a dot are compared whole, so "C" and "POSIX" fail as codesets.
    EXPECT_FALSE(localeNameSaysUtf8("C"));
    EXPECT_FALSE(localeNameSaysUtf8("POSIX"));
    EXPECT_FALSE(localeNameSaysUtf8("de_DE@euro"));
    EXPECT_FALSE(localeNameSaysUtf8("en_US.ISO-8859-1"));
    // The codeset must match to its end; starting with "UTF-8" is not enough.
    EXPECT_FALSE(localeNameSaysUtf8("fr_FR.UTF-8x"));
}

}  // namespace
}  // namespace quorx::terminal
