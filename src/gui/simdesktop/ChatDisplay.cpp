// Turning a chat page's HTML into HTML that shows without pictures.
#include "gui/simdesktop/ChatDisplay.h"

#include "gui/base/AnsiQt.h"

#include <QRegularExpression>

namespace {

// Expects the suit word in lower case. An unknown word gives an empty string, which drops its
// picture like any other.
QString suitHtml(const QString& word) {
    static const QString red = QStringLiteral("<font color=\"#c8102e\">%1</font>");
    if (word == QLatin1String("spade")) {
        return QStringLiteral("\u2660");
    }
    if (word == QLatin1String("club")) {
        return QStringLiteral("\u2663");
    }
    if (word == QLatin1String("heart")) {
        return red.arg(QStringLiteral("\u2665"));
    }
    if (word == QLatin1String("diamond")) {
        return red.arg(QStringLiteral("\u2666"));
    }
    return QString();
}

} // namespace

QString chatDisplayHtml(std::string_view pageHtml) {
    static const QRegularExpression picture(QStringLiteral("<img\\b[^>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The file name must follow a slash and end at a quote, blank or bracket:
    // src="pics/suit_heart.png" captures "heart".
    static const QRegularExpression suitFile(QStringLiteral("/suit_([a-z]+)\\.png[\"'\\s>]"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString html = fromAnsi(pageHtml);
    QString out;
    out.reserve(html.size());
    qsizetype done = 0;
    QRegularExpressionMatchIterator pictures = picture.globalMatch(html);
    while (pictures.hasNext()) {
        const QRegularExpressionMatch match = pictures.next();
        // Copies the text between the previous picture and this one; done marks where the previous
        // tag ended. For "A<img>B" the loop adds "A" and the tail after it adds "B".
        out += QStringView(html).mid(done, match.capturedStart() - done);
        const QRegularExpressionMatch suit = suitFile.match(match.captured());
        if (suit.hasMatch()) {
            // The pattern ignores case but suitHtml compares exactly, hence the lower case.
            out += suitHtml(suit.captured(1).toLower());
        }
        done = match.capturedEnd();
    }
    out += QStringView(html).mid(done);
    // The page's line ends sit between its block elements and would show as blanks.
    out.remove(QStringLiteral("\r\n"));
    return out;
}
