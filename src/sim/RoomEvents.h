// The room's event log: one JSON object per event, handed to an optional callback. Events
// are delivered under the room's lock, one at a time and in the order they happened, so the
// callback needs no lock of its own; it must not call back into the room. The room's texts are
// Windows-1252 (names and chat may hold its accented letters); events carry them as UTF-8,
// as JSON requires.
#pragma once

#include "common/AnsiText.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

using RoomEventSink = std::function<void(const nlohmann::json&)>;

class EventLog {
public:
    explicit EventLog(RoomEventSink sink) : m_sink(std::move(sink)) {}

    bool Enabled() const { return static_cast<bool>(m_sink); }
    // {"event": name, "time": program ms, ...fields}.
    void Emit(std::string_view name, std::int64_t timeMs, nlohmann::json fields = {}) {
        if (!m_sink) {
            return;
        }
        nlohmann::json event = {{"event", name}, {"time", timeMs}};
        if (fields.is_object()) {
            textsToUtf8(fields);
            event.update(fields);
        }
        m_sink(event);
    }
    // Passes an event from outside the room through unchanged.
    void forward(const nlohmann::json& event) {
        if (m_sink) {
            m_sink(event);
        }
    }

private:
    static void textsToUtf8(nlohmann::json& value) {
        if (value.is_string()) {
            value = ansiToUtf8(value.get_ref<const std::string&>());
        } else if (value.is_structured()) {
            for (auto& item : value) {
                textsToUtf8(item);
            }
        }
    }

    RoomEventSink m_sink;
};
