/*
 * Makes the code a seat must give in its hello: random bytes from the kernel, each turned into one
 * word of a fixed list, joined by dashes. makeSeatCode() gathers the bytes and codeFromBytes()
 * spells them, so the spelling depends on nothing but its input and can be checked with chosen
 * bytes.
 */
#include "platform/seats/seat_code.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace quorx::seats {

namespace {

// Short words, easy to say over the phone and to type.
constexpr std::array<std::string_view, 256> WORDS = {
    "acorn",   "acre",    "alder",  "aloe",    "amber",    "anchor",  "apple",   "arrow",
    "aspen",   "atlas",   "autumn", "badge",   "badger",   "bagel",   "bamboo",  "banjo",
    "barley",  "basil",   "basin",  "bay",     "beacon",   "bear",    "beaver",  "bee",
    "bell",    "berry",   "birch",  "bison",   "blaze",    "bloom",   "bolt",    "bonsai",
    "breeze",  "brick",   "bridge", "brook",   "bubble",   "cabin",   "cactus",  "camel",
    "candle",  "canoe",   "canyon", "carrot",  "cedar",    "cherry",  "chess",   "cider",
    "cliff",   "cloud",   "clover", "cobalt",  "cocoa",    "comet",   "copper",  "coral",
    "cotton",  "cove",    "crab",   "crane",   "crater",   "creek",   "cricket", "crow",
    "crystal", "cumin",   "daisy",  "dawn",    "deer",     "delta",   "denim",   "desert",
    "dingo",   "dolphin", "dove",   "dragon",  "drum",     "dune",    "dusk",    "eagle",
    "echo",    "elm",     "ember",  "emerald", "fable",    "falcon",  "feather", "fennel",
    "fern",    "ferry",   "field",  "fig",     "finch",    "fjord",   "flame",   "flax",
    "flint",   "forest",  "fossil", "fox",     "frog",     "frost",   "galaxy",  "gale",
    "garden",  "garnet",  "gecko",  "geyser",  "ginger",   "glacier", "glen",    "globe",
    "goose",   "granite", "grape",  "gravel",  "gull",     "hammer",  "harbor",  "hare",
    "hawk",    "hazel",   "heron",  "hickory", "hill",     "holly",   "honey",   "horizon",
    "husky",   "iceberg", "indigo", "iris",    "island",   "ivory",   "jade",    "jasmine",
    "jay",     "jelly",   "jet",    "jungle",  "kayak",    "kelp",    "kettle",  "kite",
    "kiwi",    "koala",   "lagoon", "lake",    "lantern",  "lark",    "lava",    "leaf",
    "lemon",   "lily",    "lime",   "linen",   "lotus",    "lynx",    "magnet",  "mango",
    "maple",   "marble",  "meadow", "melon",   "mesa",     "meteor",  "mint",    "mirror",
    "mole",    "moose",   "moss",   "moth",    "mountain", "nectar",  "nest",    "newt",
    "nickel",  "nova",    "nutmeg", "oak",     "oasis",    "oat",     "ocean",   "olive",
    "onyx",    "opal",    "orbit",  "orchid",  "otter",    "owl",     "oyster",  "panda",
    "papaya",  "parrot",  "peach",  "pear",    "pebble",   "pepper",  "pike",    "pine",
    "planet",  "plum",    "pollen", "pond",    "pony",     "poppy",   "prairie", "puffin",
    "quail",   "quartz",  "quill",  "rabbit",  "radish",   "rain",    "raven",   "reed",
    "reef",    "ribbon",  "ridge",  "river",   "robin",    "rocket",  "rose",    "ruby",
    "saffron", "sage",    "salmon", "sand",    "satin",    "scarf",   "seal",    "shell",
    "sierra",  "silver",  "sky",    "slate",   "sleet",    "snow",    "spark",   "sparrow",
    "spruce",  "squid",   "star",   "stone",   "storm",    "sugar",   "summit",  "sun",
    "swan",    "swift",   "tango",  "thistle", "thunder",  "tide",    "tiger",   "timber",
};

}  // namespace

// The list has 256 words, one for each value of a byte, so no index falls outside it and no
// remainder is taken that would favour some words. Bytes 0, 7 and 255 in a row give
// acorn-arrow-timber. Reordering the list changes the code that given bytes spell, and a shorter
// list would leave some bytes without a word.
std::string codeFromBytes(const std::array<uint8_t, CODE_WORDS>& bytes) {
    std::string code;
    for (uint8_t byte : bytes) {
        if (!code.empty()) code += '-';
        code += WORDS[byte];
    }
    return code;
}

std::string makeSeatCode() {
    std::array<uint8_t, CODE_WORDS> bytes{};
    std::size_t have = 0;
    // getrandom may give fewer bytes than asked, so the loop goes on from where the last call
    // stopped until the array is full.
    while (have < bytes.size()) {
        const ssize_t n = getrandom(bytes.data() + have, bytes.size() - have, 0);
        // An interrupted call has read nothing and is simply tried again; errno is looked at
        // before another call can change it.
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, or the loop could turn for ever. Throwing means that no
        // code is made from the zeros the array starts with.
        if (n <= 0)
            throw std::runtime_error(std::string("cannot read random bytes: ") +
                                     std::strerror(errno));
        have += static_cast<std::size_t>(n);
    }
    return codeFromBytes(bytes);
}

}  // namespace quorx::seats
