#pragma once
// USB HID keyboard usages (the scancodes SDL reports) to the PC's physical keys.
#include <cstdint>

#include "platform/pc/physical_keys.h"

namespace quorx::window {

// PC_NONE for a usage the PC's keyboard had no key for.
pc::PcKey hidToPcScan(uint32_t usage);

}  // namespace quorx::window
