// Small owners for COM resources, so that every interface and string is released on every
// path, thrown exceptions included.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <utility>

// Holds one reference to a COM interface and releases it when it leaves scope.
template <typename Interface> class ComRef {
public:
    ComRef() = default;
    ~ComRef() { reset(); }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;

    // The place a call that hands out a reference writes it to; any reference held before is
    // released first.
    Interface** out() {
        reset();
        return &m_pointer;
    }
    void** outVoid() { return reinterpret_cast<void**>(out()); }

    Interface* get() const { return m_pointer; }
    Interface* operator->() const { return m_pointer; }
    explicit operator bool() const { return m_pointer != nullptr; }

    void swap(ComRef& other) noexcept { std::swap(m_pointer, other.m_pointer); }

    void reset() {
        if (m_pointer != nullptr) {
            m_pointer->Release();
            m_pointer = nullptr;
        }
    }

private:
    Interface* m_pointer = nullptr;
};

// Owns a BSTR.
class ComString {
public:
    ComString() = default;
    ~ComString() { SysFreeString(m_text); }
    ComString(const ComString&) = delete;
    ComString& operator=(const ComString&) = delete;

    BSTR* out() {
        SysFreeString(m_text);
        m_text = nullptr;
        return &m_text;
    }
    BSTR get() const { return m_text; }

private:
    BSTR m_text = nullptr;
};

// COM in a single-threaded apartment on the calling thread for as long as the thread runs.
// Initialising twice is harmless; a thread already in the multi-threaded apartment stays in it.
inline void ensureComOnThisThread() {
    struct Apartment {
        Apartment() : Initialised(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
        ~Apartment() {
            if (Initialised) {
                CoUninitialize();
            }
        }
        bool Initialised;
    };
    thread_local Apartment apartment;
    (void)apartment;
}
