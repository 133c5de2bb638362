#pragma once
// The size a new window opens at: the largest whole multiple of the VGA image that leaves some
// room on the desktop (title bars, panels), at least 1.
namespace quorx::window {

int initialScale(int usableWidth, int usableHeight);

}  // namespace quorx::window
