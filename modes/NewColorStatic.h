#pragma once
// A static whose text and background colours the program chooses: the
// recording indicator of the streaming modes ("ON" on green, "OFF" on red).
// Colours are 0x00BBGGRR, red in the low byte, as the platform takes them;
// they are kept here as well, so the mode's state can be read back.

#include <cstdint>

#include "platform/ui/Controls.h"

class NewColorStatic : public CStatic {
public:
    static constexpr uint32_t kBlack = 0x000000;
    static constexpr uint32_t kGreen = 0x00FF00;
    static constexpr uint32_t kRed = 0x0000FF;

    void SetTextColor(uint32_t colour) {
        m_text = colour;
        SetColors(m_text, m_background);
    }
    void SetBkColor(uint32_t colour) {
        m_background = colour;
        SetColors(m_text, m_background);
    }
    uint32_t GetTextColor() const { return m_text; }
    uint32_t GetBkColor() const { return m_background; }

private:
    uint32_t m_text = kBlack;
    uint32_t m_background = 0xFFFFFF;
};
