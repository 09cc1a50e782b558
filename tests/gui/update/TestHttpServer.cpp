#include "TestHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <stdexcept>

TestHttpServer::TestHttpServer() {
    if (!m_server.listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    }
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(&m_server);
            auto request = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                request->append(socket->readAll());
                if (!request->contains("\r\n\r\n")) {
                    return;
                }
                const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
                request->clear();
                answer(socket, words.size() >= 2 ? words[1].toStdString() : std::string());
            });
        }
    });
}

TestHttpServer::~TestHttpServer() {
    m_server.close();
}

std::string TestHttpServer::Address() const {
    return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + "/";
}

int TestHttpServer::RefusingPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

void TestHttpServer::answer(QTcpSocket* socket, const std::string& path) {
    m_requests.push_back(path);
    const auto found = m_resources.find(path);
    if (found == m_resources.end()) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\n"
                      "not found");
        socket->disconnectFromHost();
        return;
    }
    const Resource& resource = found->second;
    if (!resource.RedirectTo.isEmpty()) {
        socket->write("HTTP/1.1 302 Found\r\nLocation: " + resource.RedirectTo +
                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
    if (resource.AnnounceSize) {
        head += "Content-Length: " + QByteArray::number(resource.Content.size()) + "\r\n";
    }
    socket->write(head + "Connection: close\r\n\r\n");

    // The pieces follow one another, each after the delay; the connection closes after the
    // last, which also ends a response without a size.
    const int pieces = std::max(1, resource.Pieces);
    const qsizetype pieceSize = (resource.Content.size() + pieces - 1) / pieces;
    for (int i = 0; i < pieces; ++i) {
        const QByteArray piece = resource.Content.mid(i * pieceSize, pieceSize);
        const bool last = i == pieces - 1;
        QTimer::singleShot(resource.PieceDelayMs * i, socket, [socket, piece, last] {
            socket->write(piece);
            socket->flush();
            if (last) {
                socket->disconnectFromHost();
            }
        });
    }
}
