#include "TestHttpServer.h"

#include <QFile>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace {

QByteArray testData(const char* name) {
    QFile file(QStringLiteral(DORVANE_TEST_DATA "/update/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(std::string("missing test data ") + name);
    }
    return file.readAll();
}

} // namespace

QSslCertificate TestHttpServer::testCertificate() {
    return QSslCertificate(testData("tls-test.crt"), QSsl::Pem);
}

TestHttpServer::TestHttpServer(Scheme scheme) : m_scheme(scheme) {
    if (scheme == Scheme::Https) {
        auto server = std::make_unique<QSslServer>();
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(testCertificate());
        tls.setPrivateKey(QSslKey(testData("tls-test.key"), QSsl::Rsa, QSsl::Pem));
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(tls);
        m_server = std::move(server);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    }
    QObject::connect(
        m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(), [this] {
            while (QTcpSocket* socket = m_server->nextPendingConnection()) {
                socket->setParent(m_server.get());
                auto request = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                    request->append(socket->readAll());
                    if (!request->contains("\r\n\r\n")) {
                        return;
                    }
                    const QList<QByteArray> words =
                        request->left(request->indexOf("\r\n")).split(' ');
                    request->clear();
                    answer(socket, words.size() >= 2 ? words[1].toStdString() : std::string());
                });
            }
        });
}

TestHttpServer::~TestHttpServer() {
    m_server->close();
}

std::string TestHttpServer::Address() const {
    return std::string(m_scheme == Scheme::Https ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(m_server->serverPort()) + "/";
}

int TestHttpServer::refusingPort() {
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
        const qint64 size =
            resource.AnnouncedSize > 0 ? resource.AnnouncedSize : resource.Content.size();
        head += "Content-Length: " + QByteArray::number(size) + "\r\n";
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
