#include "platform/terminal/renderer.h"

namespace quorx::terminal {

// Placeholder until the renderer lands.
void Renderer::render(const TextPage&, std::string&) {}
void Renderer::resize(TerminalSize size) {
    size_ = size;
    valid_ = false;
}
void Renderer::invalidate() { valid_ = false; }
std::string Renderer::plainRows(const TextPage&, int) const { return {}; }

}  // namespace quorx::terminal
