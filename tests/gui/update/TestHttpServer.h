// A small HTTP/1.1 server on 127.0.0.1 for the download tests: serves set files, optionally
// slowly in pieces or without announcing their size, answers 404 for anything else, and
// stops with the test.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpServer>

#include <map>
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
    };

    // Listens on a free loopback port.
    TestHttpServer();
    ~TestHttpServer();

    void Serve(const std::string& path, Resource resource) { m_resources[path] = resource; }
    void Serve(const std::string& path, const std::string& content) {
        Resource resource;
        resource.Content = QByteArray::fromStdString(content);
        Serve(path, resource);
    }
    void Remove(const std::string& path) { m_resources.erase(path); }

    // "http://127.0.0.1:<port>/".
    std::string Address() const;
    const std::vector<std::string>& Requests() const { return m_requests; }

    // A loopback port on which nothing listens: connections to it are refused.
    static int RefusingPort();

private:
    void answer(class QTcpSocket* socket, const std::string& path);

    QTcpServer m_server;
    std::map<std::string, Resource> m_resources;
    std::vector<std::string> m_requests;
};
