/*
 * Gathers the facts about the terminal and derives the profile from them in two separate steps.
 * readEnvironment fills a TerminalEnvironment from the variables, the locale and the console font;
 * chooseProfile turns such a struct into colours, mouse and glyphs. It asks insideScreen first,
 * since the answer affects both the colours and the default for the mouse.
 */
#include "platform/terminal/terminal_profile.h"

#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/terminal/ascii_text.h"
#include "platform/terminal/linux_console.h"

namespace quorx::terminal {
namespace {

bool startsWith(const std::optional<std::string>& value, std::string_view prefix) {
    return value && std::string_view(*value).starts_with(prefix);
}

// A variable set to nothing counts as not set, so an empty STY does not mean screen.
bool present(const std::optional<std::string>& value) {
    return value && !value->empty();
}

std::optional<bool> mouseChoice(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    for (std::string_view on : {"on", "1", "yes"})
        if (equalsIgnoringCase(*value, on)) return true;
    for (std::string_view off : {"off", "0", "no"})
        if (equalsIgnoringCase(*value, off)) return false;
    return std::nullopt;  // anything else: the default
}

// Copies the value, since a later change to the environment may invalidate getenv's pointer. Unset
// stays distinct from empty.
std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

// The locale the environment names for LC_CTYPE, as setlocale(LC_CTYPE, "") would take it.
std::string_view localeName() {
    // The first non-empty one wins: an empty LC_ALL with LANG=en_US.UTF-8 gives the latter.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return "C";
}

// newlocale and nl_langinfo_l ask the environment's locale without making it the program's.
bool environmentLocaleIsUtf8() {
    locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    // A locale that is not installed cannot be opened, which leaves only its name to judge by.
    if (locale == static_cast<locale_t>(nullptr)) return localeNameSaysUtf8(localeName());
    // The codeset string belongs to the locale, so it is compared before freelocale.
    const bool utf8 = isUtf8Codeset(nl_langinfo_l(CODESET, locale));
    freelocale(locale);
    return utf8;
}

}  // namespace

bool insideScreen(const TerminalEnvironment& environment) {
    const bool screenTerm = startsWith(environment.term, "screen");
    // With both STY and TMUX set, TERM tells which one is innermost: "screen" means screen inside
    // tmux, "tmux-256color" means tmux inside screen.
    if (present(environment.screenSession)) return !present(environment.tmux) || screenTerm;
    return screenTerm && !present(environment.tmux);
}

TerminalProfile chooseProfile(const TerminalEnvironment& environment) {
    const bool screen = insideScreen(environment);
    // Both pointers lead into the environment's own strings, so they hold only as long as it does;
    // null stands for not set.
    const char* term = environment.term ? environment.term->c_str() : nullptr;
    const char* colorTerm =
        environment.colorTerm && !screen ? environment.colorTerm->c_str() : nullptr;
    TerminalProfile profile;
    profile.colors = detectColorMode(term, colorTerm);
    profile.mouse = mouseChoice(environment.mouse).value_or(!screen);
    const bool linuxConsole = startsWith(environment.term, "linux");
    // A console font that could not be asked about counts as incomplete and gets LINUX_CONSOLE.
    if (!environment.utf8)
        profile.glyphs = linuxConsole ? GlyphSet::ASCII : GlyphSet::DEC_GRAPHICS;
    else if (!linuxConsole)
        profile.glyphs = GlyphSet::UNICODE;
    else
        profile.glyphs = environment.fullConsoleFont.value_or(false)
                             ? GlyphSet::LINUX_CONSOLE_FULL_FONT
                             : GlyphSet::LINUX_CONSOLE;
    return profile;
}

bool isUtf8Codeset(std::string_view codeset) {
    return equalsIgnoringCase(codeset, "UTF-8") || equalsIgnoringCase(codeset, "UTF8");
}

bool localeNameSaysUtf8(std::string_view name) {
    const std::size_t dot = name.find('.');
    // Without a dot the whole name is tried as a codeset, so a bare "UTF-8" passes, while
    // "de_DE@euro" is cut to "de_DE" and fails.
    std::string_view codeset = dot == std::string_view::npos ? name : name.substr(dot + 1);
    codeset = codeset.substr(0, codeset.find('@'));  // a modifier: "de_DE.UTF-8@euro"
    return isUtf8Codeset(codeset);
}

TerminalEnvironment readEnvironment() {
    TerminalEnvironment environment;
    environment.term = variable("TERM");
    environment.colorTerm = variable("COLORTERM");
    environment.screenSession = variable("STY");
    environment.tmux = variable("TMUX");
    environment.mouse = variable("QUORX_MOUSE");
    environment.utf8 = environmentLocaleIsUtf8();
    // The font is asked for only when TERM names the Linux console. If the map cannot be read,
    // fullConsoleFont stays empty.
    if (startsWith(environment.term, "linux"))
        if (const auto fontMap = readLinuxFontMap(STDIN_FILENO))
            environment.fullConsoleFont = fontNeedsNoStandIns(*fontMap);
    return environment;
}

}  // namespace quorx::terminal
