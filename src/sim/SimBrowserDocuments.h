// The browser-document port over the simulated room: the chat pages of its tables, read
// through the in-process client.
#pragma once

#include "platform/BrowserDocuments.h"
#include "sim/PokerRoom.h"

class SimBrowserDocuments : public IBrowserDocuments {
public:
    explicit SimBrowserDocuments(PokerRoom& room) : m_room(room) {}

    std::string readBodyProperty(WindowHandle browserWindow, std::string_view property) override {
        std::string page;
        readBodyPropertyInto(browserWindow, property, page);
        return page;
    }
    // A client that does not answer in time gives nothing, as a hanging read does.
    void readBodyPropertyInto(WindowHandle browserWindow, std::string_view property,
                              std::string& page) override {
        if (!m_room.clientAnswersWithin(browserWindow, m_room.Options().Timing.HangReadMs)) {
            page.clear();
            return;
        }
        m_room.readBodyPropertyInto(browserWindow, property, page);
    }
    void readBodyTailInto(WindowHandle browserWindow, std::string_view property, std::size_t limit,
                          std::string& tail) override {
        if (!m_room.clientAnswersWithin(browserWindow, m_room.Options().Timing.HangReadMs)) {
            tail.clear();
            return;
        }
        m_room.readBodyTailInto(browserWindow, property, limit, tail);
    }
    bool readsTail() const override { return true; }
    // The room takes its lock for each read, so a monitor reads on its own thread: a hung read
    // holds up that table alone, not the main thread's tones and panels.
    bool readsOnAnyThread() const override { return true; }

private:
    PokerRoom& m_room;
};
