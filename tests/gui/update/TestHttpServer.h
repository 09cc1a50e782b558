// A small HTTP/1.1 server on 127.0.0.1 for the download tests, plain or over TLS with the
// test certificate of tests/data/update: serves set files, optionally slowly in pieces or
// without announcing their size, answers 404 for anything else, and stops with the test.
#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QString>
#include <QTcpServer>

#include <map>
#include <memory>
#include <string>
#include <vector>

class TestHttpServer {
public:
    struct Resource {
        QByteArray Content;
        int Pieces = 1;
        int PieceDelayMs = 0;
        bool AnnounceSize = true;
        // When set: a 302 redirect to this address instead of the content.
        QByteArray RedirectTo;
        // Announced as this length instead of the content's (0: the content's).
        qint64 AnnouncedSize = 0;
    };

    enum class Scheme { Http, Https };

    // Listens on a free loopback port.
    explicit TestHttpServer(Scheme scheme = Scheme::Http);
    ~TestHttpServer();

    void serve(const std::string& path, Resource resource) { m_resources[path] = resource; }
    void serve(const std::string& path, const std::string& content) {
        Resource resource;
        resource.Content = QByteArray::fromStdString(content);
        serve(path, resource);
    }
    void Remove(const std::string& path) { m_resources.erase(path); }

    // "http://127.0.0.1:<port>/" or "https://...".
    std::string Address() const;
    // The certificate an HTTPS server shows, which a client must trust to reach it.
    static QSslCertificate testCertificate();
    const std::vector<std::string>& requests() const { return m_requests; }

    // A loopback port on which nothing listens: connections to it are refused.
    static int refusingPort();

private:
    void answer(class QTcpSocket* socket, const std::string& path);

    Scheme m_scheme;
    std::unique_ptr<QTcpServer> m_server;
    std::map<std::string, Resource> m_resources;
    std::vector<std::string> m_requests;
};
