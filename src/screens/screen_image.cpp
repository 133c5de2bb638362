/*
 * Turns a stored picture's byte stream into character and attribute pairs in text video memory.
 * drawScreenImage picks colour or monochrome memory from the video mode and hands the stream to
 * decodeStream, which reads the codes and drives a CellWriter. The writer carries what lasts from
 * code to code: the write position, the start of the current row and the attribute the next cells
 * take.
 */
#include "screens/screen_image.h"

#include <cstddef>

namespace quorx {
namespace {

constexpr uint8_t CODE_NEXT_ROW = 0x18;
constexpr uint8_t CODE_BLANKS = 0x19;
constexpr uint8_t CODE_RUN = 0x1A;
constexpr uint8_t CODE_BLINK = 0x1B;
constexpr uint8_t FIRST_CHARACTER = 0x20;
constexpr uint8_t BLINK_BIT = 0x80;
constexpr uint8_t CRT_DISPLAY_BUSY = 0x01;
constexpr uint8_t CRT_VERTICAL_RETRACE = 0x08;

// Puts the low byte first whatever the host's byte order, and needs no alignment: 0x2C, 0x01 gives
// 300.
uint16_t wordAt(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Stores cells at the write position of one text memory. On the colour memory every cell waits
// for the status port first, as on the PC, where writing during the display caused snow.
class CellWriter {
  public:
    CellWriter(Machine& machine, TextPage& page, bool waitForPort, std::size_t destination)
        : machine_(machine),
          page_(page),
          waitForPort_(waitForPort),
          position_(destination),
          lineStart_(destination) {}

    void put(uint8_t character) {
        if (waitForPort_) waitForStatusPort();
        page_.store(position_, character, attribute_);
        position_ += 2;
    }
    void putRun(int count, uint8_t character) {
        for (int i = 0; i < count; ++i) put(character);
    }
    void nextRow() {
        // Steps from the row's start, not from the write position, so a short or overlong row does
        // not shift the next one.
        lineStart_ += ROW_BYTES;
        position_ = lineStart_;
    }
    void setForeground(uint8_t code) { attribute_ = (attribute_ & 0xF0) | code; }
    void setBackground(uint8_t code) {
        // The mask 0x8F keeps blink and foreground: 0x8E with code 0x13 becomes 0x0E | 0x80 | 0x30
        // = 0xBE.
        attribute_ = static_cast<uint8_t>((attribute_ & 0x8F) | ((code - 0x10) << 4));
    }
    void toggleBlink() { attribute_ ^= BLINK_BIT; }

  private:
    void waitForStatusPort() {
        // The second loop ends on one read with both bits clear, so even a free port costs two
        // reads per cell.
        while (machine_.readCrtStatus() & CRT_DISPLAY_BUSY) {
        }
        while (machine_.readCrtStatus() & (CRT_DISPLAY_BUSY | CRT_VERTICAL_RETRACE)) {
        }
    }

    Machine& machine_;
    TextPage& page_;
    bool waitForPort_;
    std::size_t position_;
    std::size_t lineStart_;
    uint8_t attribute_ = 0x00;
};

// One forward pass over the stream; a code whose operands lie past the end ends the drawing.
void decodeStream(const uint8_t* stream, std::size_t length, CellWriter& out) {
    std::size_t i = 0;
    while (i < length) {
        const uint8_t code = stream[i++];
        if (code <= 0x0F) {
            out.setForeground(code);
        } else if (code <= 0x17) {
            out.setBackground(code);
        } else if (code == CODE_NEXT_ROW) {
            out.nextRow();
        } else if (code == CODE_BLANKS) {
            // i already stands on the operand, so it must lie below length. The count byte n
            // stands for n + 1 cells, 1 to 256.
            if (i + 1 > length) return;
            out.putRun(stream[i] + 1, ' ');
            i += 1;
        } else if (code == CODE_RUN) {
            if (i + 2 > length) return;
            out.putRun(stream[i] + 1, stream[i + 1]);
            i += 2;
        } else if (code == CODE_BLINK) {
            out.toggleBlink();
        } else if (code >= FIRST_CHARACTER) {
            out.put(code);
        }
        // 0x1C-0x1F: no effect
    }
}

}  // namespace

uint16_t imageWidth(ScreenImage image) {
    return wordAt(image - 6);
}
uint16_t imageHeight(ScreenImage image) {
    return wordAt(image - 4);
}
uint16_t imageLength(ScreenImage image) {
    return wordAt(image - 2);
}

void drawScreenImage(TextConsole& console, ScreenImage image, uint16_t destination) {
    Machine& machine = console.machine();
    const int mode = machine.videoMode();
    const bool color = mode == 2 || mode == 3;
    if (!color && mode != 7) {
        console.writeDosString("Unsupported Video Mode\r\n");
        return;
    }
    const uint16_t length = imageLength(image);
    if (length == 0) return;
    TextPage& page = color ? machine.colorMemory() : machine.monochromeMemory();
    CellWriter out(machine, page, color, destination);
    decodeStream(image, length, out);
}

}  // namespace quorx
