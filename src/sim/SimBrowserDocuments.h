// The browser-document port over the simulated room: the chat pages of its tables.
#pragma once

#include "platform/BrowserDocuments.h"
#include "sim/PokerRoom.h"

class SimBrowserDocuments : public IBrowserDocuments {
public:
    explicit SimBrowserDocuments(PokerRoom& room) : m_room(room) {}

    std::string ReadBodyProperty(WindowHandle browserWindow, std::string_view property) override {
        return m_room.ReadBodyProperty(browserWindow, property);
    }
    void ReadBodyPropertyInto(WindowHandle browserWindow, std::string_view property,
                              std::string& page) override {
        m_room.ReadBodyPropertyInto(browserWindow, property, page);
    }

private:
    PokerRoom& m_room;
};
