// The Windows downloads through the system's URL service, against a web server on this
// machine: the body, the steps reported, the limits, the answers that stop a download, and
// nothing left behind in the temporary folder.
#include "platform/win32/Win32Downloader.h"

#include "LocalHttpServer.h"
#include "platform/win32/Win32MainThread.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

struct Step {
    int Status;
    std::int64_t Progress;
    std::int64_t Maximum;
};

class RecordingReceiver : public IDownloadReceiver {
public:
    bool onProgress(int statusCode, std::int64_t progress, std::int64_t maximum) override {
        Steps.push_back({statusCode, progress, maximum});
        return !StopAt || !StopAt(Steps.back());
    }
    bool onData(const char* data, std::size_t size) override {
        Body.append(data, size);
        return true;
    }
    bool saw(int status) const {
        for (const Step& step : Steps) {
            if (step.Status == status) {
                return true;
            }
        }
        return false;
    }

    std::vector<Step> Steps;
    std::string Body;
    std::function<bool(const Step&)> StopAt;
};

// The downloader's own files in the temporary folder.
int temporaryDownloads() {
    wchar_t folder[MAX_PATH + 1];
    GetTempPathW(MAX_PATH, folder);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((std::wstring(folder) + L"dvd*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return 0;
    }
    int count = 0;
    do {
        ++count;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}

constexpr DownloadLimits kLimits{1024 * 1024, 20s};

class Win32DownloaderTest : public testing::Test {
protected:
    void SetUp() override { m_filesBefore = temporaryDownloads(); }
    void TearDown() override {
        EXPECT_EQ(temporaryDownloads(), m_filesBefore) << "a downloaded file was left behind";
    }

    LocalHttpServer m_server;
    Win32Downloader m_downloader;
    RecordingReceiver m_receiver;

private:
    int m_filesBefore = 0;
};

TEST_F(Win32DownloaderTest, ACompleteDownloadHandsOverTheWholeBodyAfterItsSteps) {
    const std::string body = patternBody(300 * 1024);
    m_server.serve("/dorvanesetup.exe", {200, body});

    EXPECT_EQ(m_downloader.download(m_server.Address("/dorvanesetup.exe"), kLimits, m_receiver),
              DownloadResult::Complete);

    EXPECT_TRUE(m_receiver.Body == body) << m_receiver.Body.size() << " bytes";
    ASSERT_FALSE(m_receiver.Steps.empty());
    EXPECT_EQ(m_receiver.Steps.front().Status, kStatusFindingResource);
    EXPECT_TRUE(m_receiver.saw(kStatusBeginDownloadData));
    EXPECT_TRUE(m_receiver.saw(kStatusEndDownloadData));
    // The steps come in their order, and the progress grows up to the announced size (a
    // quick transfer may go from its beginning to its end without a step between).
    std::int64_t lastProgress = 0;
    int lastStatus = 0;
    for (const Step& step : m_receiver.Steps) {
        EXPECT_GE(step.Status, lastStatus);
        if (step.Status >= kStatusBeginDownloadData) {
            EXPECT_GE(step.Progress, lastProgress);
            EXPECT_EQ(step.Maximum, static_cast<std::int64_t>(body.size()));
            lastProgress = step.Progress;
        }
        lastStatus = step.Status;
    }
    EXPECT_EQ(lastProgress, static_cast<std::int64_t>(body.size()));
}

TEST_F(Win32DownloaderTest, EachDownloadAsksTheServerAgain) {
    m_server.serve("/update.ini", {200, "[Program]\r\nVersion=6\r\n"});
    RecordingReceiver second;
    EXPECT_EQ(m_downloader.download(m_server.Address("/update.ini"), kLimits, m_receiver),
              DownloadResult::Complete);
    m_server.serve("/update.ini", {200, "[Program]\r\nVersion=7\r\n"});
    EXPECT_EQ(m_downloader.download(m_server.Address("/update.ini"), kLimits, second),
              DownloadResult::Complete);
    EXPECT_EQ(second.Body, "[Program]\r\nVersion=7\r\n");
    EXPECT_EQ(m_server.requests("/update.ini"), 2);
}

TEST_F(Win32DownloaderTest, AnHttpErrorOrNoServerFailsWithoutData) {
    const std::string addresses[] = {m_server.Address("/missing.exe"),
                                     LocalHttpServer::unusedAddress("/dorvanesetup.exe")};
    for (const std::string& address : addresses) {
        RecordingReceiver receiver;
        EXPECT_EQ(m_downloader.download(address, kLimits, receiver), DownloadResult::Failed)
            << address;
        EXPECT_TRUE(receiver.Body.empty()) << address;
    }
}

TEST_F(Win32DownloaderTest, OnlyWebAddressesAreFetched) {
    for (const char* address : {"file:///c:/windows/win.ini", "c:\\windows\\win.ini", ""}) {
        RecordingReceiver receiver;
        EXPECT_EQ(m_downloader.download(address, kLimits, receiver), DownloadResult::Failed)
            << address;
        EXPECT_TRUE(receiver.Steps.empty()) << address;
        EXPECT_TRUE(receiver.Body.empty()) << address;
    }
}

TEST_F(Win32DownloaderTest, MoreThanTheLimitIsRefusedAnnouncedOrNot) {
    const DownloadLimits small{64 * 1024, 20s};
    struct Case {
        const char* Path;
        LocalHttpServer::Reply Reply;
    };
    const Case cases[] = {
        // Announced: refused before the body.
        {"/announced.exe", {200, patternBody(1024 * 1024)}},
        // A length that understates the body is cut by the server; none at all is not.
        {"/unannounced.exe", {200, patternBody(512 * 1024), false}},
        // An announcement beyond 4 GB.
        {"/huge.exe", {200, patternBody(1024), true, 5LL * 1024 * 1024 * 1024}},
    };
    for (const Case& c : cases) {
        m_server.serve(c.Path, c.Reply);
        RecordingReceiver receiver;
        EXPECT_EQ(m_downloader.download(m_server.Address(c.Path), small, receiver),
                  DownloadResult::TooLarge)
            << c.Path;
        EXPECT_TRUE(receiver.Body.empty()) << c.Path;
    }
}

TEST_F(Win32DownloaderTest, TheReceiversStopEndsTheDownloadMidWay) {
    // 64 pieces, 40 ms apart: about 2.5 s for the whole body.
    m_server.serve("/dorvanesetup.exe", {200, patternBody(64 * 4096), true, -1, 4096, 40ms});
    m_receiver.StopAt = [](const Step& step) {
        return step.Status == kStatusDownloadingData && step.Progress >= 8 * 4096;
    };
    const auto start = std::chrono::steady_clock::now();

    EXPECT_EQ(m_downloader.download(m_server.Address("/dorvanesetup.exe"), kLimits, m_receiver),
              DownloadResult::Aborted);

    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_TRUE(m_receiver.Body.empty());
    EXPECT_FALSE(m_receiver.saw(kStatusEndDownloadData));
}

TEST_F(Win32DownloaderTest, AStopAtTheFirstStepSendsNoRequest) {
    m_server.serve("/dorvanesetup.exe", {200, patternBody(1024)});
    m_receiver.StopAt = [](const Step&) { return true; };

    EXPECT_EQ(m_downloader.download(m_server.Address("/dorvanesetup.exe"), kLimits, m_receiver),
              DownloadResult::Aborted);

    EXPECT_EQ(m_server.requests("/dorvanesetup.exe"), 0);
    EXPECT_TRUE(m_receiver.Body.empty());
}

TEST_F(Win32DownloaderTest, ADownloadNotDoneByTheDeadlineTimesOut) {
    m_server.serve("/dorvanesetup.exe", {200, patternBody(100 * 4096), true, -1, 4096, 40ms});
    const auto start = std::chrono::steady_clock::now();

    EXPECT_EQ(m_downloader.download(m_server.Address("/dorvanesetup.exe"), {1024 * 1024, 500ms},
                                    m_receiver),
              DownloadResult::TimedOut);

    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, 500ms);
    EXPECT_LT(took, 3s);
    EXPECT_TRUE(m_receiver.Body.empty());
}

TEST_F(Win32DownloaderTest, TheMainThreadsHandOffsRunDuringTheDownload) {
    Win32MainThread mainThread;
    m_server.serve("/dorvanesetup.exe", {200, patternBody(16 * 4096), true, -1, 4096, 20ms});
    bool handOffRan = false;
    bool ranBeforeTheEnd = false;
    m_receiver.StopAt = [&](const Step& step) {
        if (step.Status == kStatusEndDownloadData) {
            ranBeforeTheEnd = handOffRan;
        }
        return false;
    };
    // Handed over from another thread, which waits for it as a monitor does.
    std::thread monitor([&] { mainThread.invoke([&] { handOffRan = true; }); });

    EXPECT_EQ(m_downloader.download(m_server.Address("/dorvanesetup.exe"), kLimits, m_receiver),
              DownloadResult::Complete);

    monitor.join();
    EXPECT_TRUE(ranBeforeTheEnd);
}

} // namespace
