#include "kvoClientController/network/MessageFraming.h"
#include "rirOVA/client/network/ClientNetworkQMLProxy.h"
#include "rirOVA/client/network/HandleRecievedMessages.h"
#include "rirOVA/client/network/KvoClientNetworkSimple.h"
#include "rirOVA/p2pclient/network/ClientNetworkQMLProxy.h"
#include "rirOVA/p2pclient/network/KvoClientNetworkSimple.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

using ClientBase::ClientNetworkQMLProxyBase;
using ClientBase::ClientNetworkSimple;
using ClientBase::MessageFraming;

namespace {

// Keeps every line the "main" logger writes, with its level.
class LogCapture : public spdlog::sinks::base_sink<std::mutex> {
public:
    int count(spdlog::level::level_enum level, const QString& needle) {
        std::lock_guard<std::mutex> lock(mutex_);
        int n = 0;
        for (const auto& [lineLevel, text] : m_lines) {
            n += (lineLevel == level && text.contains(needle)) ? 1 : 0;
        }
        return n;
    }
    QStringList lines(const QString& needle) {
        std::lock_guard<std::mutex> lock(mutex_);
        QStringList found;
        for (const auto& line : m_lines) {
            if (line.second.contains(needle)) {
                found.append(line.second);
            }
        }
        return found;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        m_lines.append({msg.level, QString::fromUtf8(msg.payload.data(), int(msg.payload.size()))});
    }
    void flush_() override {}

private:
    QList<QPair<spdlog::level::level_enum, QString>> m_lines;
};

SpDto record(std::initializer_list<std::pair<QString, QJsonValue>> params) {
    return std::make_shared<KvoCore::DTO>(KvoCore::DTO(params));
}

QByteArray frameOf(const QByteArray& json) {
    return MessageFraming::frame(json);
}

// The server side of the link: a real loopback listener.
struct Peer {
    QTcpServer server;
    QTcpSocket* socket = nullptr;
    MessageFraming incoming;

    Peer() { server.listen(QHostAddress::LocalHost, 0); }
    bool accept(int ms = 5000) {
        if (!QTest::qWaitFor([this]() { return server.hasPendingConnections(); }, ms)) {
            return false;
        }
        socket = server.nextPendingConnection();
        incoming.clear();
        return true;
    }
    void send(const QByteArray& bytes) {
        socket->write(bytes);
        socket->flush();
    }
    // The JSON of every frame received so far.
    QList<QByteArray> receivedJson() {
        incoming.append(socket->readAll());
        QList<QByteArray> result;
        QByteArray frame;
        while (incoming.next(&frame) == MessageFraming::Next::Frame) {
            QByteArray json;
            MessageFraming::inflate(frame, &json);
            result.append(json);
        }
        return result;
    }
};

template <class Link, class Proxy>
class LinkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        capture = std::make_shared<LogCapture>();
        spdlog::drop("main");
        auto logger = std::make_shared<spdlog::logger>("main", capture);
        logger->set_level(spdlog::level::trace);
        spdlog::register_logger(logger);

        typed = SharedPointerEx<Link>(new Link());
        link = SharedPointerEx<ClientNetworkSimple>(typed);
        link->setParam("host", "127.0.0.1");
        link->setParam("port", peer.server.serverPort());
        handler = std::make_shared<DodEzoviviZudorOzerir::HandleRecievedMessages>();
        link->setHandleReceivedMessages(handler);
        // Records reach this thread queued, as they reach the controllers.
        QObject::connect(link.data(), &ClientNetworkSimple::messageReceived, &context,
                         [this](SpDto dto) { received.append(dto); });
        proxy = std::make_unique<Proxy>(link);
    }

    void TearDown() override {
        proxy.reset();
        link.reset();
        typed.reset();
        spdlog::drop("main");
    }

    void startAndConnect() {
        link->start();
        proxy->makeConnection();
        ASSERT_TRUE(peer.accept());
        ASSERT_TRUE(QTest::qWaitFor([this]() { return link->isConnected(); }, 5000));
    }

    bool waitForRecords(int n) {
        return QTest::qWaitFor([&]() { return received.size() >= n; }, 5000);
    }

    Peer peer;
    std::shared_ptr<LogCapture> capture;
    SharedPointerEx<Link> typed;
    SharedPointerEx<ClientNetworkSimple> link;
    std::shared_ptr<DodEzoviviZudorOzerir::HandleRecievedMessages> handler;
    std::unique_ptr<Proxy> proxy;
    QObject context;
    QList<SpDto> received;
};

using DirectLink =
    LinkFixture<DodEzoviviZudorOzerir::KvoClientNetworkSimple, DodEzoviviZudorOzerir::ClientNetworkQMLProxy>;
using P2PLink = LinkFixture<DodEzoviviZudorOzerirP2P::KvoClientNetworkSimple,
                            DodEzoviviZudorOzerirP2P::ClientNetworkQMLProxy>;

} // namespace

TEST_F(DirectLink, ReassemblesFramesWhateverTheReadBoundaries) {
    startAndConnect();
    QObject groupContext;
    QStringList deviceActions;
    QObject::connect(handler.get(), &DodEzoviviZudorOzerir::HandleRecievedMessages::deviceMessage,
                     &groupContext, [&](QString action, SpDto) { deviceActions.append(action); });

    peer.send(frameOf(R"([{"FN":"device_saGetList","n":1}])") + frameOf(R"([{"FN":"device_saInfo","n":2}])"));
    ASSERT_TRUE(waitForRecords(2));
    EXPECT_EQ(received[0]->params.value("n").toInt(), 1);
    EXPECT_EQ(received[1]->params.value("n").toInt(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return deviceActions.size() == 2; }, 5000));
    EXPECT_EQ(deviceActions, QStringList({"saGetList", "saInfo"}));

    // One frame split across reads, the cut inside the marker.
    const QByteArray third = frameOf(R"([{"FN":"device_saGetList","n":3}])");
    peer.send(third.left(third.size() - 3));
    QTest::qWait(200);
    EXPECT_EQ(received.size(), 2);
    peer.send(third.right(3));
    ASSERT_TRUE(waitForRecords(3));
    EXPECT_EQ(received[2]->params.value("n").toInt(), 3);

    // An empty frame is dropped and what follows is read.
    peer.send("#ENDMSG" + frameOf(R"([{"FN":"device_saGetList","n":4}])"));
    ASSERT_TRUE(waitForRecords(4));
    EXPECT_EQ(received[3]->params.value("n").toInt(), 4);
    EXPECT_EQ(capture->count(spdlog::level::warn, ""), 0);
}

TEST_F(DirectLink, MalformedFramesAreLoggedAndSkipped) {
    startAndConnect();
    const qint64 before = ClientNetworkSimple::receivedFrames();
    peer.send(frameOf(R"([{"FN":"device_saGetList","n":1}, 5])"));
    ASSERT_TRUE(waitForRecords(1));
    EXPECT_EQ(capture->count(spdlog::level::warn, "At least 1 item in json array is't object"), 1);

    peer.send(frameOf("[]") + frameOf("not json") + frameOf(R"({"FN":"device_saGetList"})") +
              QByteArray("\0\0\0\x05not zlib#ENDMSG", 19) + frameOf(R"([{"FN":"device_saGetList","n":2}])"));
    ASSERT_TRUE(waitForRecords(2));
    EXPECT_EQ(received.size(), 2);
    EXPECT_EQ(received[1]->params.value("n").toInt(), 2);
    EXPECT_EQ(ClientNetworkSimple::receivedFrames() - before, 6);
    EXPECT_EQ(capture->count(spdlog::level::info, "RECEIVE '"), 6);
    EXPECT_EQ(capture->count(spdlog::level::info, "message: '[]'. SZ: '2'. \nSize compressed:"), 1);
    EXPECT_EQ(capture->count(spdlog::level::warn, "Failed to parse incoming message to json. Message: "), 2);
    EXPECT_EQ(capture->count(spdlog::level::warn, ". Incoming message is't array"), 1);
    EXPECT_EQ(capture->count(spdlog::level::warn, ""), 4);
}

TEST_F(DirectLink, SendsFramesOnlyWhileConnectedAndMasksSecretsInTheLog) {
    link->start();
    ASSERT_TRUE(QTest::qWaitFor([this]() { return link->isInitFinished(); }, 5000));
    const qint64 sentBefore = ClientNetworkSimple::sentFrames();
    Q_EMIT link->sendMessageSignal(record({{"FN", "auth_trAuth"}, {"n", 0}}));
    // Queued behind the send: once connected, the send has been dropped.
    proxy->makeConnection();
    ASSERT_TRUE(peer.accept());
    ASSERT_TRUE(QTest::qWaitFor([this]() { return link->isConnected(); }, 5000));
    EXPECT_EQ(ClientNetworkSimple::sentFrames(), sentBefore);
    EXPECT_EQ(capture->count(spdlog::level::info, "SEND '"), 0);

    Q_EMIT link->sendMessageSignal(record({{"FN", "auth_trAuth"}, {"user", "admin"}, {"pwd", "hunter2"}}));
    Q_EMIT link->sendListMessages(
        {record({{"FN", "device_trGetList"}}), nullptr, record({{"FN", "users_trGetList"}})});
    QList<QByteArray> frames;
    ASSERT_TRUE(QTest::qWaitFor(
        [&]() {
            frames += peer.receivedJson();
            return frames.size() >= 2;
        },
        5000));
    EXPECT_EQ(frames[0], R"([{"FN":"auth_trAuth","pwd":"hunter2","user":"admin"}])");
    EXPECT_EQ(frames[1], R"([{"FN":"device_trGetList"}, {"FN":"users_trGetList"}])");
    EXPECT_EQ(ClientNetworkSimple::sentFrames(), sentBefore + 2);

    const QStringList sends = capture->lines("SEND '");
    ASSERT_EQ(sends.size(), 2);
    EXPECT_TRUE(sends[0].contains(R"(mes. '[{"FN":"auth_trAuth","pwd":"***","user":"admin"}]'. SZ:')"))
        << sends[0].toStdString();
    EXPECT_FALSE(sends[0].contains("hunter2"));
    const int json = frames[0].size();
    const int frame = MessageFraming::frame(frames[0]).size();
    EXPECT_TRUE(sends[0].endsWith(QString("'..\nSize compressed:%1 decompressed:%2").arg(frame).arg(json)))
        << sends[0].toStdString();

    // Incoming secrets: masked in the RECEIVE line, intact in the record.
    peer.send(frameOf(R"([{"FN":"auth_saAuth","data":{"access_token":"tok-1","refresh_token":"tok-2"}}])"));
    ASSERT_TRUE(waitForRecords(1));
    EXPECT_EQ(received[0]->params.value("data").toObject().value("access_token").toString(), "tok-1");
    const QStringList receives = capture->lines("RECEIVE '");
    ASSERT_EQ(receives.size(), 1);
    EXPECT_TRUE(receives[0].contains(R"("access_token":"***","refresh_token":"***")"))
        << receives[0].toStdString();
    EXPECT_FALSE(receives[0].contains("tok-"));
    EXPECT_TRUE(receives[0].contains(QString("PORT='%1'").arg(peer.server.serverPort())));
}

TEST_F(DirectLink, FiresTheDefaultActionAfterEachConnection) {
    QSignalSpy auth(proxy.get(), &ClientNetworkQMLProxyBase::fireTrAuth);
    QSignalSpy signUp(proxy.get(), &ClientNetworkQMLProxyBase::fireTrSignUp);
    QSignalSpy state(proxy.get(), &ClientNetworkQMLProxyBase::connectionState);
    EXPECT_EQ(proxy->defaultActionAfterConnected(), "fireTrAuth");
    startAndConnect();
    // The action is emitted before connectionState(true); both arrive in order.
    ASSERT_TRUE(QTest::qWaitFor([&]() { return state.size() == 1; }, 5000));
    EXPECT_TRUE(state[0][0].toBool());
    EXPECT_EQ(auth.size(), 1);
    EXPECT_EQ(signUp.size(), 0);

    const struct {
        QString action;
        int auth;
        int signUp;
    } cases[] = {{"fireTrSignUp", 1, 1}, {"", 1, 1}, {"fireTrAuthX", 1, 1}, {"fireTrAuth", 2, 1}};
    for (const auto& c : cases) {
        proxy->setDefaultActionAfterConnected(c.action);
        EXPECT_EQ(proxy->defaultActionAfterConnected(), c.action);
        state.clear();
        proxy->makeConnection(); // closes and connects again
        ASSERT_TRUE(peer.accept());
        ASSERT_TRUE(QTest::qWaitFor([&]() { return state.size() == 1; }, 5000));
        EXPECT_TRUE(state[0][0].toBool()) << c.action.toStdString();
        EXPECT_EQ(auth.size(), c.auth) << c.action.toStdString();
        EXPECT_EQ(signUp.size(), c.signUp) << c.action.toStdString();
    }
}

TEST_F(DirectLink, ReconnectsAfterThePeerClosesButNotAfterCloseConnection) {
    QSignalSpy state(proxy.get(), &ClientNetworkQMLProxyBase::connectionState);
    QSignalSpy amount(proxy.get(), &ClientNetworkQMLProxyBase::amountConnectedChanged);
    startAndConnect();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return amount.size() == 1; }, 5000));
    EXPECT_EQ(proxy->amountConnected(), 1);
    state.clear();

    QElapsedTimer clock;
    clock.start();
    peer.socket->disconnectFromHost();
    ASSERT_TRUE(peer.accept(10000));
    const qint64 elapsed = clock.elapsed();
    // The link pauses about 500 ms and tries again, well before its 5 s watchdog.
    EXPECT_GE(elapsed, 450);
    EXPECT_LT(elapsed, 4500);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return state.size() == 2; }, 5000));
    EXPECT_FALSE(state[0][0].toBool());
    EXPECT_TRUE(state[1][0].toBool());
    ASSERT_TRUE(QTest::qWaitFor([&]() { return amount.size() == 2; }, 5000));
    EXPECT_EQ(amount[1][0].toLongLong(), 2);
    EXPECT_EQ(proxy->amountConnected(), 2);
    EXPECT_TRUE(link->isConnectionMode());

    state.clear();
    proxy->closeConnection();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return state.size() == 1; }, 5000));
    EXPECT_FALSE(state[0][0].toBool());
    EXPECT_FALSE(link->isConnectionMode());
    EXPECT_FALSE(link->isConnected());
    // Past the pause and the 5 s watchdog: no new attempt.
    QTest::qWait(5800);
    EXPECT_FALSE(peer.server.hasPendingConnections());
    EXPECT_EQ(state.size(), 1);
    EXPECT_EQ(proxy->amountConnected(), 2);
}

TEST_F(DirectLink, BoundsWhatAPeerCanMakeItHold) {
    QSignalSpy state(proxy.get(), &ClientNetworkQMLProxyBase::connectionState);
    startAndConnect();

    // A header claiming more than the cap: skipped before inflating, the next frame still read.
    QByteArray claimsHuge = qCompress(QByteArray(R"([{"FN":"device_x"}])"));
    claimsHuge[0] = char(0x10);
    claimsHuge[3] = char(0x01);
    peer.send(claimsHuge + "#ENDMSG" + frameOf(R"([{"FN":"device_saGetList","n":1}])"));
    ASSERT_TRUE(waitForRecords(1));
    EXPECT_EQ(received[0]->params.value("n").toInt(), 1);
    EXPECT_EQ(capture->count(spdlog::level::warn, "Incoming frame inflates to more than 67108864 bytes"), 1);

    // A frame that never ends: dropped once past 64 MiB and the link connects again.
    const QByteArray chunk(1024 * 1024, 'x');
    for (int i = 0; i <= 64; ++i) {
        peer.socket->write(chunk);
    }
    ASSERT_TRUE(peer.accept(20000));
    EXPECT_EQ(capture->count(spdlog::level::warn, "Incoming frame has not ended after 67108864 bytes"), 1);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return proxy->amountConnected() == 2; }, 5000));
    peer.send(frameOf(R"([{"FN":"device_saGetList","n":2}])"));
    ASSERT_TRUE(waitForRecords(2));
    EXPECT_EQ(received[1]->params.value("n").toInt(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return state.size() >= 3; }, 5000));
    EXPECT_TRUE(state[0][0].toBool());
    EXPECT_FALSE(state[1][0].toBool());
    EXPECT_TRUE(state[2][0].toBool());
}

// A hostile server: zlib bombs, a flood of frames, secrets and line breaks in what it sends.
TEST_F(DirectLink, SurvivesBombsAndFloodsWithABoundedLog) {
    startAndConnect();
    // 72 MiB of one letter: a valid record, but more than the link inflates.
    const QByteArray pad(72 * 1024 * 1024, 'x');
    const QByteArray bomb = qCompress("[{\"FN\":\"device_srInserted\",\"pad\":\"" + pad + "\"}]", 9);
    QByteArray lying = bomb;
    lying[0] = lying[1] = lying[2] = 0;
    lying[3] = char(100); // claims 100 bytes: caught while inflating
    QElapsedTimer clock;
    clock.start();
    peer.send(bomb + "#ENDMSG" + lying + "#ENDMSG" + frameOf(R"([{"FN":"device_saGetList","n":1}])"));
    ASSERT_TRUE(waitForRecords(1));
    std::printf("[ measure  ] two 72 MiB bombs refused and the next frame read in %lld ms\n",
                qint64(clock.elapsed()));
    EXPECT_EQ(received.size(), 1) << "a bomb was delivered";
    EXPECT_EQ(received[0]->params.value("n").toInt(), 1);
    EXPECT_EQ(capture->count(spdlog::level::warn, "Incoming frame inflates to more than 67108864 bytes"), 2);
    EXPECT_TRUE(link->isConnected());

    // Secrets in any form are masked in the log; raw line breaks are escaped; long values cut.
    peer.send(frameOf("[\n{\"FN\":\"device_saInfo\",\"source\":\"rtsp://cam:campw@10.0.0.9/s\","
                      "\"p\\u0077d\":\"hashvalue\",\"streamKey\":\"yt-key\",\"long\":\"" +
                      QByteArray(20000, 'y') + "\"}]"));
    ASSERT_TRUE(waitForRecords(2));
    EXPECT_EQ(received[1]->params.value("pwd").toString(), "hashvalue") << "the record itself is intact";
    const QStringList lines = capture->lines("device_saInfo");
    ASSERT_EQ(lines.size(), 1);
    for (const char* secret : {"campw", "hashvalue", "yt-key"}) {
        EXPECT_FALSE(lines[0].contains(secret)) << secret;
    }
    EXPECT_TRUE(lines[0].contains("rtsp://cam:***@10.0.0.9/s"));
    EXPECT_TRUE(lines[0].contains("'[\\n{")) << "a raw line break reached the log";
    EXPECT_LT(lines[0].size(), 6000);

    // A flood of notices: every record arrives, the log keeps a bounded share.
    QByteArray flood;
    for (int i = 0; i < 3000; ++i) {
        flood += frameOf(QByteArray("[{\"FN\":\"device_srUpdated\",\"n\":") + QByteArray::number(i) + "}]");
    }
    const int logged = capture->lines("RECEIVE '").size();
    peer.send(flood);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return received.size() >= 3002; }, 20000));
    EXPECT_LT(capture->lines("RECEIVE '").size() - logged, 500) << "every frame of a flood was logged";
    // The next line after a quiet second says how many were left out.
    QTest::qWait(1100);
    peer.send(frameOf(R"([{"FN":"device_saGetList","n":2}])"));
    ASSERT_TRUE(waitForRecords(3003));
    EXPECT_GE(capture->count(spdlog::level::info, "traffic log lines left out"), 1);
}

TEST_F(P2PLink, DropsWrappedRecordsAndListsAndClearsTheFlagSilently) {
    QSignalSpy wrap(proxy.get(), &ClientNetworkQMLProxyBase::isWrapMessageForP2PChanged);
    startAndConnect();
    ASSERT_TRUE(proxy->setProperty("isWrapMessageForP2P", 1));
    ASSERT_TRUE(proxy->setProperty("isWrapMessageForP2P", 1));
    ASSERT_TRUE(QTest::qWaitFor([&]() { return wrap.size() == 1; }, 5000));
    EXPECT_EQ(wrap[0][0].toLongLong(), 1);
    EXPECT_EQ(proxy->property("isWrapMessageForP2P").toLongLong(), 1);

    Q_EMIT link->sendMessageSignal(record({{"FN", "users_trGetList"}, {"n", 1}}), false, true);
    Q_EMIT link->sendListMessages({record({{"FN", "users_trGetList"}, {"n", 2}})});
    Q_EMIT link->sendMessageSignal(record({{"FN", "users_trGetList"}, {"n", 3}}));
    QList<QByteArray> frames;
    ASSERT_TRUE(QTest::qWaitFor(
        [&]() {
            frames += peer.receivedJson();
            return !frames.isEmpty();
        },
        5000));
    QTest::qWait(100);
    frames += peer.receivedJson();
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0], R"([{"FN":"users_trGetList","n":3}])");
    EXPECT_FALSE(link->isWrapMessageForP2P());
    EXPECT_EQ(proxy->property("isWrapMessageForP2P").toLongLong(), 0);
    EXPECT_EQ(wrap.size(), 1);
}

TEST_F(DirectLink, ProxyMirrorsTheLinkAndForwardsRequests) {
    QSignalSpy p2p(proxy.get(), &ClientNetworkQMLProxyBase::isP2PChanged);
    QSignalSpy authorized(proxy.get(), &ClientNetworkQMLProxyBase::amountAuthorizedConnectionsChanged);
    EXPECT_EQ(proxy->property("isP2P").toLongLong(), 0);
    link->setIsP2P(true);
    link->setIsP2P(true);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return p2p.size() == 1; }, 5000));
    EXPECT_TRUE(p2p[0][0].toBool());
    EXPECT_EQ(proxy->property("isP2P").toLongLong(), 1);

    EXPECT_TRUE(proxy->setProperty("amountAuthorizedConnections", 3));
    EXPECT_TRUE(proxy->setProperty("amountAuthorizedConnections", 3));
    ASSERT_TRUE(QTest::qWaitFor([&]() { return authorized.size() == 1; }, 5000));
    EXPECT_EQ(authorized[0][0].toLongLong(), 3);
    EXPECT_EQ(link->amountAuthorizedConnections(), 3);
    EXPECT_EQ(proxy->property("amountAuthorizedConnections").toLongLong(), 3);
    EXPECT_EQ(proxy->property("amountConnected").toLongLong(), 0);

    proxy->setParam("host", "10.0.0.7");
    EXPECT_EQ(link->param("host").toString(), "10.0.0.7");
    EXPECT_EQ(proxy->paramsValue("host").toString(), "10.0.0.7");
    EXPECT_FALSE(proxy->paramsValue("absent").isValid());
    proxy->setSign("sig");
    EXPECT_EQ(proxy->sign().toString(), "sig");
    proxy->setPwd("hash");
    EXPECT_EQ(link->pwd().toString(), "hash");
    proxy->setDefaultActionAfterConnected("fireTrSignUp");
    EXPECT_EQ(link->defaultActionAfterConnected(), "fireTrSignUp");
    EXPECT_EQ(proxy->isWrapMessageForP2P(), 0);
    EXPECT_EQ(p2p.size(), 1);
}

TEST_F(DirectLink, ProxyForwardsInitFinishedOnceWhenCreatedBeforeTheThreadStarts) {
    QSignalSpy init(proxy.get(), &ClientNetworkQMLProxyBase::initFinished);
    link->start();
    ASSERT_TRUE(init.wait(5000));
    QTest::qWait(100);
    EXPECT_EQ(init.size(), 1);
}

TEST_F(DirectLink, ProxyCreatedAfterTheThreadStartedStillAnnouncesInitFinishedOnce) {
    proxy.reset();
    link->start();
    ASSERT_TRUE(QTest::qWaitFor([this]() { return link->isInitFinished(); }, 5000));
    proxy = std::make_unique<DodEzoviviZudorOzerir::ClientNetworkQMLProxy>(link);
    // Queued, so that QML loaded right after the proxy exists still hears it.
    QSignalSpy init(proxy.get(), &ClientNetworkQMLProxyBase::initFinished);
    EXPECT_EQ(init.size(), 0);
    ASSERT_TRUE(init.wait(5000));
    QTest::qWait(100);
    EXPECT_EQ(init.size(), 1);
}

TEST(ProxyWithoutLink, ReadingAPropertyThrowsTheNullPointerError) {
    DodEzoviviZudorOzerir::ClientNetworkQMLProxy proxy{SharedPointerEx<ClientNetworkSimple>()};
    try {
        proxy.amountConnected();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString(e.what()).contains("Pointer is null!")) << e.what();
    }
}
