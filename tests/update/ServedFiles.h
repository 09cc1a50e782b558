// A downloader over files the test serves by address, sending the notifications a real
// download sends (the setup in pieces), so the update logic can be followed step by step.
// The real HTTP download is exercised by the update dialog's tests.
#pragma once

#include "update/Downloader.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

class ServedFiles : public IDownloader {
public:
    void Serve(const std::string& address, std::string content) {
        m_files[address] = std::move(content);
    }
    // The size is not announced: every downloading notification carries maximum 0.
    bool AnnounceSize = true;
    std::size_t PieceSize = 4;
    // Called before each downloading notification (piece index from 0); a test presses
    // Cancel here.
    std::function<void(const std::string& address, int piece)> BeforePiece;

    std::vector<std::string> Requests;

    bool DownloadFile(const std::string& address, const std::filesystem::path& file,
                      IDownloadProgress* progress) override {
        Requests.push_back(address);
        auto notify = [&](int code, std::int64_t done, std::int64_t maximum) {
            return progress == nullptr || progress->OnProgress(code, done, maximum);
        };
        if (!notify(kStatusFindingResource, 0, 0) || !notify(kStatusConnecting, 0, 0)) {
            return false;
        }
        const auto found = m_files.find(address);
        if (found == m_files.end()) {
            return false;
        }
        const std::string& content = found->second;
        const auto size = static_cast<std::int64_t>(content.size());
        if (!notify(kStatusBeginDownloadData, 0, AnnounceSize ? size : 0)) {
            return false;
        }
        int piece = 0;
        for (std::size_t done = 0; done < content.size(); ++piece) {
            done = std::min(content.size(), done + PieceSize);
            if (BeforePiece) {
                BeforePiece(address, piece);
            }
            if (!notify(kStatusDownloadingData, static_cast<std::int64_t>(done),
                        AnnounceSize ? size : 0)) {
                return false;
            }
        }
        notify(kStatusEndDownloadData, size, AnnounceSize ? size : 0);
        std::ofstream(file, std::ios::binary) << content;
        return true;
    }

private:
    std::map<std::string, std::string> m_files;
};
