/*
 * Brings a window to the front, copies its rectangle from the screen and writes it as a PNG
 * through the Windows Imaging Component. The copy shows what the screen shows, so the window must
 * be uncovered and painted first. Failures of the encoding steps come back as text, and an empty
 * string means the picture was written.
 */
#include "WindowPicture.h"

#include "platform/win32/Win32ComRef.h"

#include <wincodec.h>

#include <cstdio>
#include <vector>

namespace {

// Eight hexadecimal digits and the terminator fit the buffer; E_FAIL reads "(0x80004005)".
std::string failed(const char* step, HRESULT result) {
    char code[16];
    std::snprintf(code, sizeof code, "%08lX", static_cast<unsigned long>(result));
    return std::string(step) + " failed (0x" + code + ")";
}

template <typename T> void release(T*& pointer) {
    if (pointer != nullptr) {
        pointer->Release();
        pointer = nullptr;
    }
}

// Top-down 32-bit BGRA pixels of the rectangle as the screen shows it.
std::vector<BYTE> screenPixels(const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory, the order in which WritePixels takes the
    // rows.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    // GDI may still hold the copy in its batch; the bitmap's memory must not be read before the
    // flush.
    GdiFlush();
    // At 4 bytes a pixel the rows need no padding: 640 by 480 gives 1228800 bytes. The pixels are
    // copied out because the memory goes away with the bitmap.
    std::vector<BYTE> pixels(static_cast<const BYTE*>(bits),
                             static_cast<const BYTE*>(bits) + std::size_t(width) * height * 4);
    // A bitmap cannot be deleted properly while it is selected, so the old one goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    // The screen has no alpha: every pixel is opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255;
    }
    return pixels;
}

} // namespace

std::string saveWindowPicture(HWND window, const std::filesystem::path& file) {
    // Topmost for the time of the copy, or another window lying over this one would end up in the
    // picture.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Let the display server catch up with the painting before the copy.
    for (int i = 0; i < 10; ++i) {
        MSG message;
        // Takes the messages of every window of this thread, so timers and their callbacks go on
        // running during these rounds, which last at least 300 ms together.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(30);
    }
    // Measured after the messages have run, as handling them may have moved or resized the window.
    RECT area;
    GetWindowRect(window, &area);
    const std::vector<BYTE> pixels = screenPixels(area);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const UINT width = static_cast<UINT>(area.right - area.left);
    const UINT height = static_cast<UINT>(area.bottom - area.top);

    ensureComOnThisThread();
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    std::string error;
    // From here each step runs only while error is empty: the first failure is the one reported,
    // later steps never touch a null pointer, and control still reaches the releases at the end.
    HRESULT result = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_PPV_ARGS(&factory));
    if (FAILED(result)) {
        error = failed("the imaging component", result);
    }
    if (error.empty() && FAILED(result = factory->CreateStream(&stream))) {
        error = failed("CreateStream", result);
    }
    if (error.empty() &&
        FAILED(result = stream->InitializeFromFilename(file.wstring().c_str(), GENERIC_WRITE))) {
        error = failed("opening the file", result);
    }
    if (error.empty() &&
        FAILED(result = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder))) {
        error = failed("the PNG encoder", result);
    }
    if (error.empty() && FAILED(result = encoder->Initialize(stream, WICBitmapEncoderNoCache))) {
        error = failed("starting the PNG", result);
    }
    if (error.empty() && FAILED(result = encoder->CreateNewFrame(&frame, nullptr))) {
        error = failed("the PNG frame", result);
    }
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    if (error.empty() && (FAILED(result = frame->Initialize(nullptr)) ||
                          FAILED(result = frame->SetSize(width, height)) ||
                          FAILED(result = frame->SetPixelFormat(&format)))) {
        error = failed("setting up the frame", result);
    }
    // SetPixelFormat may succeed and yet replace the format by the nearest one the encoder
    // supports; the bytes would then be read wrongly.
    if (error.empty() && format != GUID_WICPixelFormat32bppBGRA) {
        error = "the PNG encoder takes no 32-bit BGRA pixels";
    }
    // The stride is width times 4, matching the unpadded rows. The frame has to be committed
    // before the encoder, whose commit completes the PNG.
    if (error.empty() &&
        (FAILED(result = frame->WritePixels(height, width * 4, static_cast<UINT>(pixels.size()),
                                            const_cast<BYTE*>(pixels.data()))) ||
         FAILED(result = frame->Commit()) || FAILED(result = encoder->Commit()))) {
        error = failed("writing the picture", result);
    }
    // Released in the reverse order of creation; those never created are still null and are
    // skipped.
    release(frame);
    release(encoder);
    release(stream);
    release(factory);
    return error;
}
