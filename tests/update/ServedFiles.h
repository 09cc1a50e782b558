// A downloader over texts the test serves by address, sending the notifications and the
// pieces a real download sends, so the update logic can be followed step by step. It keeps
// no limits of its own, like a port that ignores them: the check must hold them itself. The
// real HTTP download is exercised by the update dialog's tests.
#pragma once

#include "update/Downloader.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class ServedFiles : public IDownloader {
public:
    void serve(const std::string& address, std::string content) {
        m_files[address] = std::move(content);
    }
    // The size is not announced: every downloading notification carries maximum 0.
    bool AnnounceSize = true;
    std::size_t PieceSize = 4;
    // Goes on sending after the receiver answered stop, like a broken port.
    bool IgnoresStop = false;
    // Called before each piece (index from 0); a test presses Cancel or moves the clock here.
    std::function<void(const std::string& address, int piece)> BeforePiece;

    std::vector<std::string> requests;
    std::vector<DownloadLimits> Limits;
    // Bytes handed to the receiver, over all downloads.
    std::int64_t Delivered = 0;

    DownloadResult download(const std::string& address, const DownloadLimits& limits,
                            IDownloadReceiver& receiver) override {
        requests.push_back(address);
        Limits.push_back(limits);
        const auto stops = [this](bool go) { return !go && !IgnoresStop; };
        if (stops(receiver.onProgress(kStatusFindingResource, 0, 0)) ||
            stops(receiver.onProgress(kStatusConnecting, 0, 0))) {
            return DownloadResult::Aborted;
        }
        const auto found = m_files.find(address);
        if (found == m_files.end()) {
            return DownloadResult::Failed;
        }
        const std::string& content = found->second;
        const auto size = static_cast<std::int64_t>(content.size());
        const std::int64_t announced = AnnounceSize ? size : 0;
        if (stops(receiver.onProgress(kStatusBeginDownloadData, 0, announced))) {
            return DownloadResult::Aborted;
        }
        int piece = 0;
        for (std::size_t done = 0; done < content.size(); ++piece) {
            const std::size_t length = std::min(PieceSize, content.size() - done);
            if (BeforePiece) {
                BeforePiece(address, piece);
            }
            Delivered += static_cast<std::int64_t>(length);
            if (stops(receiver.onData(content.data() + done, length))) {
                return DownloadResult::Aborted;
            }
            done += length;
            if (stops(receiver.onProgress(kStatusDownloadingData, static_cast<std::int64_t>(done),
                                          announced))) {
                return DownloadResult::Aborted;
            }
        }
        receiver.onProgress(kStatusEndDownloadData, size, announced);
        return DownloadResult::Complete;
    }

private:
    std::map<std::string, std::string> m_files;
};
