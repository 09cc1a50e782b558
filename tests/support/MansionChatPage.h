// Chat pages in the Mansion client's format, for feeding a monitor: dealer lines such as
// "DEALER: Game starts, 'Lido Deck', hand #41<br>", and cards as rank text followed by the
// suit picture from the client's image folder.
#pragma once

#include <string>
#include <string_view>

// The common application-data folder the tests' shell reports, and the same folder as the
// chat's image addresses write it.
inline constexpr const char* kTestCommonAppData =
    R"(C:\Documents and Settings\All Users\Application Data)";
inline constexpr const char* kTestImageFolderUrl =
    "C:/Documents%20and%20Settings/All%20Users/Application%20Data/";

class MansionChatPage {
public:
    // The page starts with a few lines of earlier chat, as a table's page does.
    explicit MansionChatPage(std::string imageFolderUrl = kTestImageFolderUrl);

    // A card as the page shows it, from a short text: "Ks", "10h", "2c".
    std::string cardHtml(std::string_view card) const;

    MansionChatPage& Line(std::string_view html);
    MansionChatPage& gameStart(int handNumber, std::string_view tableName = "'Lido Deck'");
    MansionChatPage& HoleCards(std::string_view first, std::string_view second);
    MansionChatPage& Flop(std::string_view first, std::string_view second, std::string_view third);
    MansionChatPage& Turn(std::string_view card);
    MansionChatPage& River(std::string_view card);
    MansionChatPage& folds(std::string_view player);
    MansionChatPage& Says(std::string_view player, std::string_view text);

    const std::string& Html() const { return m_html; }

private:
    std::string m_imageFolderUrl;
    std::string m_html;
};
