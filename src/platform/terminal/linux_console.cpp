/*
 * Asks the Linux virtual console for its held modifier keys and its font's Unicode map, through
 * ioctl calls on the caller's descriptor. The kernel's shift byte is turned into the PC's bit
 * layout before it is returned. A failed ioctl, or a build for another system, gives nullopt.
 */
#include "platform/terminal/linux_console.h"

#ifdef __linux__
#include <linux/kd.h>
#include <linux/tiocl.h>
#include <sys/ioctl.h>

#include <cerrno>
#endif

#include "platform/key_code.h"

namespace quorx::terminal {
namespace {

constexpr bool has(uint8_t byte, int bit) {
    return (byte >> bit & 1) != 0;
}

}  // namespace

uint8_t pcShiftStateFromLinux(uint8_t kernelShift) {
    uint8_t state = 0;
    if (has(kernelShift, KG_SHIFTR)) state |= SHIFT_BIT_RIGHT;
    // For example 0x21, plain Shift with ShiftR, gives both of the PC's Shift bits: 0x03.
    if (has(kernelShift, KG_SHIFTL) || has(kernelShift, KG_SHIFT)) state |= SHIFT_BIT_LEFT;
    if (has(kernelShift, KG_CTRL) || has(kernelShift, KG_CTRLL) || has(kernelShift, KG_CTRLR))
        state |= SHIFT_BIT_CTRL;
    if (has(kernelShift, KG_ALT) || has(kernelShift, KG_ALTGR)) state |= SHIFT_BIT_ALT;
    return state;
}

std::optional<uint8_t> readLinuxShiftState(int fd) {
#ifdef __linux__
    char request = TIOCL_GETSHIFTSTATE;  // the kernel writes the answer over the subcode
    if (ioctl(fd, TIOCLINUX, &request) != 0) return std::nullopt;
    return pcShiftStateFromLinux(static_cast<uint8_t>(request));
#else
    (void)fd;
    return std::nullopt;
#endif
}

std::optional<std::vector<char32_t>> readLinuxFontMap(int fd) {
#ifdef __linux__
    // A first guess at the map's size; a larger map is asked again at the size it gives.
    std::vector<unipair> pairs(1024);
    // The second try is for a map of more than 1024 pairs: ENOMEM comes back with the needed count
    // in entry_ct, and the vector grows to it. Any other error ends the loop at once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        unimapdesc map{static_cast<unsigned short>(pairs.size()), pairs.data()};
        if (ioctl(fd, GIO_UNIMAP, &map) == 0) {
            std::vector<char32_t> codePoints;
            for (std::size_t i = 0; i < map.entry_ct && i < pairs.size(); ++i)
                codePoints.push_back(pairs[i].unicode);
            return codePoints;
        }
        if (errno != ENOMEM) break;
        pairs.resize(map.entry_ct);
    }
#else
    (void)fd;
#endif
    return std::nullopt;
}

}  // namespace quorx::terminal
