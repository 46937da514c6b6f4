// The server against clients that want more than they may have: accounts and rights, secrets,
// hostile frames and floods, each seen over a loopback socket.
#include "RawClient.h"
#include "ServerProcess.h"

#include "kvoClientController/network/MessageFraming.h"
#include "kvoCore/Utils.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

QString hashOf(const QString& password) {
    return KvoCore::Utils::getPwdHash(password);
}

QString text(const QJsonObject& record) {
    return QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

qint64 idOf(const QJsonObject& record) {
    return record.value("id").toVariant().toLongLong();
}

class DevServerSecurityTest : public ::testing::Test {
protected:
    void startServer(const QMap<QString, QVariant>& settings = {}) {
        server = std::make_unique<ServerProcess>(false, settings);
        ASSERT_TRUE(server->start()) << server->error().toStdString();
    }

    std::unique_ptr<RawClient> connect() {
        auto client = std::make_unique<RawClient>();
        EXPECT_TRUE(encrypted ? client->connectEncrypted(server->port()) : client->connectTo(server->port()));
        return client;
    }

    std::unique_ptr<RawClient> logIn(const QString& sign, const QString& password,
                                     QJsonObject* answer = nullptr) {
        auto client = connect();
        const QJsonObject reply = client->logIn(sign, hashOf(password));
        EXPECT_TRUE(RawClient::loggedIn(reply)) << sign.toStdString() << ": " << text(reply).toStdString();
        if (answer) {
            *answer = reply;
        }
        return client;
    }

    // The answer to one request of `client`, its "sa" action named after the request's.
    static QJsonObject ask(RawClient& client, QJsonObject request) {
        const QString fn = request.value("FN").toString();
        const QString answerFn = fn.section('_', 0, 0) + "_sa" + fn.section('_', 1).mid(2);
        request.insert("_receiver", "1");
        client.send(request);
        return client.read(answerFn);
    }

    static qint64 makeUser(RawClient& admin, const QString& sign, const QString& password,
                           const QJsonObject& more = {}) {
        QJsonObject request{{"FN", "users_trCreate"}, {"sign", sign}, {"pwd", hashOf(password)}};
        for (auto it = more.begin(); it != more.end(); ++it) {
            request.insert(it.key(), it.value());
        }
        const QJsonObject created = ask(admin, request);
        EXPECT_TRUE(created.value("RES").toBool()) << text(created).toStdString();
        return idOf(created);
    }

    static QJsonObject makeDevice(RawClient& client, const QString& name, const QString& source) {
        return ask(client, {{"FN", "device_trCreate"},
                            {"deviceName", name},
                            {"source", source},
                            {"rstIdDeviceType", 2},
                            {"enabled", false}});
    }

    std::unique_ptr<ServerProcess> server;
    bool encrypted = false; // clients connect over TLS (for a server with server/tls "on")
};

TEST_F(DevServerSecurityTest, OperatorsWatchAndAdministratorsManage) {
    startServer();
    // Sign-up is off unless the server's settings turn it on.
    auto guest = connect();
    guest->send(QJsonObject{{"FN", "auth_trSignup"}, {"sign", "mallory"}, {"pwd", hashOf("pw")}});
    const QJsonObject signup = guest->read("auth_saFailed");
    EXPECT_FALSE(signup.value("RES").toBool(true));
    EXPECT_TRUE(signup.value("error").toString().contains("off")) << text(signup).toStdString();

    QJsonObject adminAnswer;
    auto admin = logIn("admin", QString(), &adminAnswer);
    EXPECT_EQ(adminAnswer.value("role").toString(), "admin");
    const qint64 adminId = idOf(adminAnswer);
    const QJsonObject gate = makeDevice(*admin, "Gate", "rtsp://cam:camsecret@127.0.0.9/s");
    ASSERT_TRUE(gate.value("RES").toBool()) << text(gate).toStdString();
    makeUser(*admin, "olga", "pw");

    QJsonObject olgaAnswer;
    auto olga = logIn("olga", "pw", &olgaAnswer);
    EXPECT_EQ(olgaAnswer.value("role").toString(), "operator");
    const qint64 olgaId = idOf(olgaAnswer);

    // Watching is allowed.
    const QJsonObject list = ask(*olga, {{"FN", "device_trGetList"}});
    EXPECT_TRUE(list.value("RES").toBool());
    EXPECT_EQ(list.value("entries").toArray().size(), 1);
    EXPECT_TRUE(ask(*olga, {{"FN", "app_trGetBaseVideoDir"}}).value("RES").toBool());
    EXPECT_TRUE(
        ask(*olga, {{"FN", "users_trUpdate"}, {"id", olgaId}, {"firstName", "Olga"}}).value("RES").toBool())
        << "an operator edits her own account";

    // Managing is not.
    const QList<QJsonObject> refused{
        {{"FN", "device_trCreate"}, {"deviceName", "mine"}, {"rstIdDeviceType", 2}},
        {{"FN", "device_trRemove"}, {"id", idOf(gate)}},
        {{"FN", "device_trUpdate"}, {"id", idOf(gate)}, {"deviceName", "renamed"}},
        {{"FN", "users_trCreate"}, {"sign", "eve"}, {"pwd", hashOf("x")}},
        {{"FN", "users_trUpdate"}, {"id", adminId}, {"pwd", hashOf("taken")}},
        {{"FN", "users_trRemove"}, {"id", adminId}},
        {{"FN", "devicePassword_trGetList"}},
        {{"FN", "moduleSystem_trModuleOn"}, {"rstIDDevice", idOf(gate)}, {"plugin_name", "faceDetection"}},
        {{"FN", "app_trSetBaseVideoDir"}, {"path", "/tmp"}},
        {{"FN", "app_trShutdownServer"}},
    };
    for (const QJsonObject& request : refused) {
        const QJsonObject answer = ask(*olga, request);
        EXPECT_FALSE(answer.value("RES").toBool(true)) << text(request).toStdString();
        EXPECT_EQ(answer.value("error").toString(), "Not allowed") << text(request).toStdString();
    }
    // An operator's own account stays an operator's.
    ask(*olga, {{"FN", "users_trUpdate"},
                {"id", olgaId},
                {"rstIdGroup", adminAnswer.value("id")},
                {"blocked", false}});
    auto olgaAgain = logIn("olga", "pw", &olgaAnswer);
    EXPECT_EQ(olgaAnswer.value("role").toString(), "operator");

    // Nothing of the above took effect; the server still runs.
    const QJsonObject after = ask(*admin, {{"FN", "device_trGetList"}});
    ASSERT_EQ(after.value("entries").toArray().size(), 1);
    EXPECT_EQ(after.value("entries").toArray().first().toObject().value("deviceName").toString(), "Gate");
    EXPECT_TRUE(logIn("admin", QString())->isConnected());
}

TEST_F(DevServerSecurityTest, SignUpWhenTurnedOnMakesOperators) {
    startServer({{"server/allowSignup", true}});
    auto guest = connect();
    guest->send(QJsonObject{{"FN", "auth_trSignup"}, {"sign", "mallory"}, {"pwd", hashOf("pw")}});
    const QJsonObject signup = guest->read("auth_saSignup");
    ASSERT_TRUE(signup.value("RES").toBool()) << text(signup).toStdString();
    EXPECT_EQ(signup.value("role").toString(), "operator");
    EXPECT_EQ(ask(*guest, {{"FN", "users_trCreate"}, {"sign", "eve"}, {"pwd", hashOf("x")}})
                  .value("error")
                  .toString(),
              "Not allowed");
    EXPECT_EQ(ask(*guest, {{"FN", "app_trShutdownServer"}}).value("error").toString(), "Not allowed");
}

TEST_F(DevServerSecurityTest, SecretsNeverReachOperatorsNorErrorAnswers) {
    startServer();
    auto admin = logIn("admin", QString());
    makeUser(*admin, "olga", "pw");
    auto olga = logIn("olga", "pw");

    // Made while the operator is logged in: the notices reach her too, without the secrets.
    ASSERT_TRUE(makeDevice(*admin, "Gate", "rtsp://cam:camsecret@127.0.0.9/s").value("RES").toBool());
    EXPECT_TRUE(ask(*admin, {{"FN", "youtubeSettings_trCreate"},
                             {"access_token", "tok-access"},
                             {"refresh_token", "tok-refresh"},
                             {"streamKey", "yt-stream-key"}})
                    .value("RES")
                    .toBool());
    // The server keeps no online-access password and issues the key itself.
    const QJsonObject online = ask(
        *admin,
        {{"FN", "onlineAccessSettings_trCreate"}, {"login", "remote"}, {"password", hashOf("oa-password")}});
    ASSERT_TRUE(online.value("RES").toBool()) << text(online).toStdString();
    const QString onlineKey = online.value("authKey").toString();
    ASSERT_FALSE(onlineKey.isEmpty()) << text(online).toStdString();
    const QJsonObject password =
        ask(*admin, {{"FN", "devicePassword_trCreate"}, {"login", "cam"}, {"password", "dp-password"}});
    EXPECT_EQ(password.value("password").toString(), "dp-password") << "the administrator's editor needs it";

    for (const char* group : {"device", "youtubeSettings", "onlineAccessSettings", "users", "devicePassword",
                              "telegramSettings"}) {
        ask(*olga, {{"FN", QString(group) + "_trGetList"}});
    }
    const QJsonObject own =
        ask(*olga,
            {{"FN", "youtubeSettings_trCreate"}, {"access_token", "olga-token"}, {"streamKey", "olga-key"}});
    EXPECT_TRUE(own.value("RES").toBool()) << text(own).toStdString();
    QString everything;
    for (const QJsonObject& record : olga->readAll(500)) {
        everything += text(record);
    }
    for (const QString& secret :
         {QStringLiteral("camsecret"), QStringLiteral("tok-access"), QStringLiteral("tok-refresh"),
          QStringLiteral("yt-stream-key"), hashOf("oa-password"), onlineKey, QStringLiteral("dp-password"),
          QStringLiteral("olga-token"), QStringLiteral("olga-key"), QStringLiteral("\"pwd\"")}) {
        EXPECT_FALSE(everything.contains(secret)) << secret.toStdString() << " reached an operator";
    }
    EXPECT_TRUE(everything.contains("rtsp://cam:***@127.0.0.9/s")) << "the camera itself is still listed";

    // A refused statement: a short reason for the client, the details in the log under its number.
    const QJsonObject again =
        ask(*admin, {{"FN", "users_trCreate"}, {"sign", "olga"}, {"pwd", hashOf("secret-two")}});
    EXPECT_FALSE(again.value("RES").toBool(true));
    const QString error = again.value("error").toString();
    EXPECT_FALSE(error.contains("INSERT", Qt::CaseInsensitive)) << error.toStdString();
    EXPECT_FALSE(error.contains(hashOf("secret-two"))) << error.toStdString();
    const QString reference = error.section("reference ", 1).section(')', 0, 0);
    ASSERT_FALSE(reference.isEmpty()) << error.toStdString();
    QThread::msleep(2500); // the log is flushed every 2 s
    EXPECT_TRUE(server->logText().contains("(reference " + reference + "):"));
}

// Lists and change notices reach every screen of every administrator: they carry no secrets. The
// secret of a record comes only with the answer to an administrator's own request for that record,
// which is what the editor asks for; a user's own settings list keeps the user's own tokens.
TEST_F(DevServerSecurityTest, AdministratorsGetSecretsOnlyInTheRecordTheyEdit) {
    startServer();
    QJsonObject adminAnswer;
    auto admin = logIn("admin", QString(), &adminAnswer);
    const qint64 adminGroup = ask(*admin, {{"FN", "users_trInfo"}, {"id", idOf(adminAnswer)}})
                                  .value("rstIdGroup")
                                  .toVariant()
                                  .toLongLong();
    makeUser(*admin, "carl", "pw", {{"rstIdGroup", adminGroup}});
    QJsonObject carlAnswer;
    auto carl = logIn("carl", "pw", &carlAnswer);
    ASSERT_EQ(carlAnswer.value("role").toString(), "admin");

    const QString source = "rtsp://cam:camsecret@127.0.0.9/s";
    const QString masked = "rtsp://cam:***@127.0.0.9/s";
    const QJsonObject gate = makeDevice(*admin, "Gate", source);
    ASSERT_TRUE(gate.value("RES").toBool()) << text(gate).toStdString();
    EXPECT_EQ(gate.value("source").toString().toStdString(), source.toStdString())
        << "the answer to the editor that saved it";
    const QJsonObject password =
        ask(*admin, {{"FN", "devicePassword_trCreate"}, {"login", "cam"}, {"password", "dp-password"}});
    ASSERT_TRUE(password.value("RES").toBool()) << text(password).toStdString();
    ASSERT_TRUE(ask(*admin, {{"FN", "youtubeSettings_trCreate"},
                             {"access_token", "tok-access"},
                             {"refresh_token", "tok-refresh"},
                             {"streamKey", "yt-stream-key"}})
                    .value("RES")
                    .toBool());
    ASSERT_TRUE(ask(*admin, {{"FN", "device_trUpdate"}, {"id", idOf(gate)}, {"deviceName", "Gate 2"}})
                    .value("RES")
                    .toBool());

    // The other administrator: notices of all of the above, and the lists.
    for (const char* group : {"device", "devicePassword", "youtubeSettings"}) {
        EXPECT_TRUE(ask(*carl, {{"FN", QString(group) + "_trGetList"}}).value("RES").toBool()) << group;
    }
    QString carlSaw;
    for (const QJsonObject& record : carl->readAll(500)) {
        carlSaw += text(record);
    }
    for (const char* secret : {"camsecret", "dp-password", "tok-access", "tok-refresh", "yt-stream-key"}) {
        EXPECT_FALSE(carlSaw.contains(secret))
            << secret << " reached another administrator's lists or notices";
    }
    EXPECT_TRUE(carlSaw.contains(masked)) << carlSaw.toStdString();

    // The administrator's own lists and notices: no camera secrets either.
    QString adminSaw;
    for (const QJsonObject& record : admin->readAll(300)) {
        adminSaw += text(record);
    }
    const QJsonArray devices = ask(*admin, {{"FN", "device_trGetList"}}).value("entries").toArray();
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices.first().toObject().value("source").toString().toStdString(), masked.toStdString());
    const QJsonArray passwords = ask(*admin, {{"FN", "devicePassword_trGetList"}}).value("entries").toArray();
    bool listed = false;
    for (const QJsonValue& row : passwords) {
        listed = listed || row.toObject().value("login").toString() == "cam";
        adminSaw += text(row.toObject());
    }
    EXPECT_TRUE(listed) << "the login is listed";
    EXPECT_FALSE(adminSaw.contains("camsecret"));
    EXPECT_FALSE(adminSaw.contains("dp-password"));
    EXPECT_FALSE(adminSaw.contains("tok-access")) << "notices carry no tokens";
    const QJsonArray own = ask(*admin, {{"FN", "youtubeSettings_trGetList"}}).value("entries").toArray();
    ASSERT_EQ(own.size(), 1) << "the administrator's own settings";
    EXPECT_EQ(own.first().toObject().value("access_token").toString().toStdString(), "tok-access");

    // The editor's request for one record.
    EXPECT_EQ(
        ask(*admin, {{"FN", "device_trInfo"}, {"id", idOf(gate)}}).value("source").toString().toStdString(),
        source.toStdString());
    EXPECT_EQ(ask(*admin, {{"FN", "devicePassword_trInfo"}, {"id", idOf(password)}})
                  .value("password")
                  .toString()
                  .toStdString(),
              "dp-password");

    // A listed record sent back as it is keeps its password.
    QJsonObject back = devices.first().toObject();
    back.insert("FN", "device_trUpdate");
    back.insert("deviceName", "Gate 3");
    ASSERT_TRUE(ask(*admin, back).value("RES").toBool());
    EXPECT_EQ(
        ask(*admin, {{"FN", "device_trInfo"}, {"id", idOf(gate)}}).value("source").toString().toStdString(),
        source.toStdString());
}

TEST_F(DevServerSecurityTest, AccountChangesTakeEffectAtOnce) {
    startServer();
    QJsonObject adminAnswer;
    auto admin = logIn("admin", QString(), &adminAnswer);
    const qint64 adminId = idOf(adminAnswer);
    const qint64 olgaId = makeUser(*admin, "olga", "pw");
    const qint64 pavelId = makeUser(*admin, "pavel", "pw");
    auto olga = logIn("olga", "pw");
    auto pavel = logIn("pavel", "pw");

    // Blocking is stored and ends the open session.
    const QJsonObject blocked = ask(*admin, {{"FN", "users_trUpdate"}, {"id", olgaId}, {"blocked", true}});
    EXPECT_TRUE(blocked.value("RES").toBool());
    EXPECT_TRUE(blocked.value("blocked").toBool());
    EXPECT_TRUE(olga->waitForDrop(3000)) << "a blocked account kept its session";
    EXPECT_TRUE(ask(*admin, {{"FN", "users_trInfo"}, {"id", olgaId}}).value("blocked").toBool());
    EXPECT_EQ(connect()->logIn("olga", hashOf("pw")).value("error").toString(), "The user is blocked");

    ASSERT_TRUE(ask(*admin, {{"FN", "users_trRemove"}, {"id", pavelId}}).value("RES").toBool());
    EXPECT_TRUE(pavel->waitForDrop(3000)) << "a removed account kept its session";

    // The last administrator stays one.
    for (const QJsonObject& request : QList<QJsonObject>{
             {{"FN", "users_trUpdate"}, {"id", adminId}, {"blocked", true}},
             {{"FN", "users_trUpdate"}, {"id", adminId}, {"rstIdGroup", 2}},
         }) {
        const QJsonObject answer = ask(*admin, request);
        EXPECT_FALSE(answer.value("RES").toBool(true)) << text(request).toStdString();
        EXPECT_TRUE(answer.value("error").toString().contains("last administrator"))
            << text(answer).toStdString();
    }
    EXPECT_TRUE(logIn("admin", QString())->isConnected());

    // A removed account's records stay, with the remover as owner, and everybody hears of it.
    const qint64 adminGroup =
        ask(*admin, {{"FN", "users_trInfo"}, {"id", adminId}}).value("rstIdGroup").toVariant().toLongLong();
    const qint64 carlId = makeUser(*admin, "carl", "pw", {{"rstIdGroup", adminGroup}});
    QJsonObject carlAnswer;
    auto carl = logIn("carl", "pw", &carlAnswer);
    EXPECT_EQ(carlAnswer.value("role").toString(), "admin");
    const QJsonObject camera = makeDevice(*carl, "Carl's camera", "rtsp://127.0.0.1:8554/carl");
    ASSERT_TRUE(camera.value("RES").toBool());
    admin->readAll(300);
    ASSERT_TRUE(ask(*admin, {{"FN", "users_trRemove"}, {"id", carlId}}).value("RES").toBool());
    EXPECT_TRUE(carl->waitForDrop(3000));
    const QJsonObject kept = ask(*admin, {{"FN", "device_trInfo"}, {"id", idOf(camera)}});
    EXPECT_TRUE(kept.value("RES").toBool()) << "removing an account deleted its camera";
    EXPECT_EQ(kept.value("rstIdOwner").toVariant().toLongLong(), adminId);
    const QJsonObject notice = admin->read("device_srUpdated", 2000);
    EXPECT_EQ(notice.value("handedOverFrom").toVariant().toLongLong(), carlId) << text(notice).toStdString();
}

TEST_F(DevServerSecurityTest, AccountsWithoutPasswordLogInOnlyAsLocalAdministrator) {
    startServer();
    for (const char* sample : {"Anna", "Boris", "Elena", "Ivan"}) {
        const QJsonObject refused = connect()->logIn(sample, hashOf(QString()));
        EXPECT_FALSE(RawClient::loggedIn(refused)) << sample;
        EXPECT_TRUE(refused.value("error").toString().contains("password must be set"))
            << text(refused).toStdString();
    }
    auto admin = logIn("admin", QString());
    const QJsonArray users = ask(*admin, {{"FN", "users_trGetList"}}).value("entries").toArray();
    qint64 annaId = 0;
    for (const QJsonValue& user : users) {
        if (user.toObject().value("sign").toString() == "Anna") {
            annaId = idOf(user.toObject());
        }
    }
    ASSERT_GT(annaId, 1);
    EXPECT_FALSE(ask(*admin, {{"FN", "users_trUpdate"}, {"id", annaId}, {"pwd", "plain text"}})
                     .value("RES")
                     .toBool(true));
    EXPECT_TRUE(ask(*admin, {{"FN", "users_trUpdate"}, {"id", annaId}, {"pwd", hashOf("anna-1")}})
                    .value("RES")
                    .toBool());
    QJsonObject anna;
    logIn("Anna", "anna-1", &anna);
    EXPECT_EQ(anna.value("role").toString(), "operator");

    // Asked to listen on every address while "admin" has no password: loopback only, and why.
    ServerProcess open(false);
    open.setHost("0.0.0.0");
    ASSERT_TRUE(open.start()) << open.error().toStdString();
    EXPECT_EQ(open.listeningAddress(), "127.0.0.1");
    QThread::msleep(2500);
    EXPECT_TRUE(open.logText().contains("listening on loopback only"))
        << open.logText().right(2000).toStdString();
}

TEST_F(DevServerSecurityTest, FnMustSplitIntoTwoNonEmptyParts) {
    startServer();
    auto client = connect();
    for (const char* fn : {"_auth_trAuth", "auth__trAuth", "auth_trAuth_", "auth_", "_trAuth"}) {
        client->send(QJsonObject{{"FN", fn}, {"sign", "admin"}, {"pwd", hashOf(QString())}});
    }
    EXPECT_TRUE(client->readAll(1000).isEmpty()) << "a malformed \"FN\" was answered";
    EXPECT_TRUE(RawClient::loggedIn(client->logIn("admin", hashOf(QString()))));
}

TEST_F(DevServerSecurityTest, FailedLogInsSlowTheAddressDown) {
    startServer();
    auto client = connect();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(client->logIn("admin", hashOf("guess")).value("error").toString(),
                  "Wrong user name or password");
    }
    // The fifth failure costs a second: even the right password waits.
    const QJsonObject held = client->logIn("admin", hashOf(QString()));
    EXPECT_FALSE(RawClient::loggedIn(held));
    EXPECT_TRUE(held.value("error").toString().contains("Too many failed log-ins"))
        << text(held).toStdString();
    QElapsedTimer clock;
    clock.start();
    while (!RawClient::loggedIn(client->logIn("admin", hashOf(QString()))) && clock.elapsed() < 5000) {
        QThread::msleep(100);
    }
    EXPECT_LT(clock.elapsed(), 5000);
    std::printf("[ measure  ] right password taken %lld ms after the 5th failure\n", qint64(clock.elapsed()));
    // Failure 6 doubles the wait to 2 s, failure 7 to 4 s.
    auto other = connect();
    other->logIn("admin", hashOf("guess"));
    QThread::msleep(1200);
    EXPECT_TRUE(other->logIn("admin", hashOf("guess")).value("error").toString().contains("Wrong"))
        << "a success clears the count";
    QThread::msleep(2500);
    EXPECT_TRUE(server->logText().contains("failed log-ins from '127.0.0.1'"));
}

// A frame whose header claims `declared` bytes, holding the compressed `json`.
QByteArray frameClaiming(const QByteArray& json, quint32 declared) {
    QByteArray compressed = qCompress(json, 9);
    compressed[0] = char(declared >> 24);
    compressed[1] = char(declared >> 16);
    compressed[2] = char(declared >> 8);
    compressed[3] = char(declared);
    return compressed + "#ENDMSG";
}

TEST_F(DevServerSecurityTest, GuestsAreHeldSmallUntilTheyLogIn) {
    startServer();
    const QByteArray big =
        "[{\"FN\":\"device_trGetList\",\"_pad\":\"" + QByteArray(2 * 1024 * 1024, 'x') + "\"}]";

    // Refused by its declared size before any inflation; the connection goes on.
    auto declared = connect();
    QElapsedTimer clock;
    clock.start();
    declared->sendBytes(frameClaiming(big, quint32(big.size())));
    declared->send(QJsonObject{{"FN", "device_trGetList"}, {"_receiver", "after"}});
    const QJsonObject next = declared->read("device_saGetList");
    std::printf("[ measure  ] 2 MiB frame of a guest refused and the next request answered in %lld ms\n",
                qint64(clock.elapsed()));
    EXPECT_EQ(next.value("_receiver").toString(), "after") << "the oversized frame was answered";
    EXPECT_EQ(next.value("error").toString(), "Log in first");

    // A header that lies: stopped during inflation at the cap.
    auto lying = connect();
    lying->sendBytes(frameClaiming(big, 64));
    EXPECT_TRUE(lying->readAll(1000).isEmpty()) << "a guest's 2 MiB frame was inflated and answered";

    // A frame that does not end is dropped long before the logged-in cap.
    auto endless = connect();
    endless->sendBytes(QByteArray(100 * 1024, 'x'));
    EXPECT_TRUE(endless->waitForDrop(3000));

    // Memory per guest stays small; past the per-address limit guests are turned away.
    const qint64 before = server->residentKiB();
    std::vector<std::unique_ptr<RawClient>> guests;
    for (int i = 0; i < 24; ++i) {
        guests.push_back(connect());
        guests.back()->sendBytes(QByteArray(60 * 1024, char('a' + i % 20))); // an unfinished frame
    }
    QThread::msleep(1500);
    int open = 0;
    for (auto& guest : guests) {
        guest->socket().waitForReadyRead(10);
        open += guest->isConnected() ? 1 : 0;
    }
    const qint64 grown = server->residentKiB() - before;
    std::printf("[ measure  ] %d guests holding 60 KiB each: server grew by %lld KiB\n", open, grown);
    EXPECT_LE(open, 16 - 2)
        << "guests beyond the per-address limit were kept"; // `declared`, `lying` count too
    EXPECT_LT(grown, 16 * 1024);
    guests.clear();
    QThread::msleep(500); // the server sees them go

    // Logged in, a large bookkeeping key is answered but not echoed back.
    auto admin = logIn("admin", QString());
    admin->send(QJsonObject{{"FN", "device_trGetList"}, {"_receiver", "7"}, {"_pad", QString(100000, 'p')}});
    const QJsonObject answer = admin->read("device_saGetList");
    EXPECT_EQ(answer.value("_receiver").toString(), "7");
    EXPECT_FALSE(answer.contains("_pad"));
}

// Devices whose list does not compress: long random names.
void makeNoisyDevices(RawClient& admin, int count) {
    for (int i = 0; i < count; ++i) {
        QString name;
        for (int c = 0; c < 250; ++c) {
            name += QChar('a' + QRandomGenerator::global()->bounded(26));
        }
        admin.send(QJsonObject{{"FN", "device_trCreate"},
                               {"deviceName", name},
                               {"rstIdDeviceType", 2},
                               {"enabled", false},
                               {"source", "rtsp://127.0.0.1:8554/" + QString::number(i)}});
        ASSERT_TRUE(admin.read("device_saCreate").value("RES").toBool());
    }
}

// Sends `count` list requests at once and reads none of the answers.
void pipeline(RawClient& client, int count) {
    QByteArray requests;
    for (int i = 0; i < count; ++i) {
        requests += RawClient::frame({QJsonObject{{"FN", "device_trGetList"}}});
    }
    client.sendBytes(requests, 3000); // a server that stops reading takes only part of them
}

TEST_F(DevServerSecurityTest, AClientThatDoesNotReadIsBoundedAndOthersAreServed) {
    startServer();
    auto admin = logIn("admin", QString());
    makeNoisyDevices(*admin, 40);
    const qint64 before = server->residentKiB();
    auto greedy = logIn("admin", QString());
    pipeline(*greedy, 10000);

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(ask(*admin, {{"FN", "deviceType_trGetList"}}).value("RES").toBool());
    }
    const qint64 others = clock.elapsed();
    std::printf("[ measure  ] 5 answers to another client while one pipelines 10000: %lld ms\n", others);
    EXPECT_LT(others, 3000);
    QThread::msleep(2000);
    const qint64 grown = server->residentKiB() - before;
    std::printf("[ measure  ] server grew by %lld KiB for a client that does not read\n", grown);
    EXPECT_LT(grown, 32 * 1024) << "the answers of a client that does not read piled up";
    EXPECT_TRUE(greedy->isConnected());
}

// Over TLS what waits to be sent is partly encrypted already: it counts all the same.
TEST_F(DevServerSecurityTest, AClientPastTheUnsentCapIsDropped) {
    for (const bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "over TLS" : "plain");
        startServer({{"server/maxUnsentBytes", 256 * 1024}, {"server/tls", tls ? "on" : "auto"}});
        encrypted = tls;
        auto admin = logIn("admin", QString());
        makeNoisyDevices(*admin, 40);
        auto greedy = logIn("admin", QString());
        pipeline(*greedy, 10000);
        QThread::msleep(3000);
        EXPECT_TRUE(greedy->waitForDrop(10000));
        EXPECT_TRUE(server->logText().contains("does not read its answers"));
        EXPECT_TRUE(ask(*admin, {{"FN", "device_trGetList"}}).value("RES").toBool());
    }
}

TEST_F(DevServerSecurityTest, FieldsAreBoundedByTheirPurpose) {
    startServer();
    auto admin = logIn("admin", QString());
    EXPECT_TRUE(makeDevice(*admin, QString(200, 'n'), "rtsp://127.0.0.1:8554/a").value("RES").toBool());
    const QJsonObject longName = makeDevice(*admin, QString(5 * 1024 * 1024, 'n'), "rtsp://127.0.0.1:8554/b");
    EXPECT_FALSE(longName.value("RES").toBool(true));
    EXPECT_TRUE(longName.value("error").toString().contains("deviceName"))
        << longName.value("error").toString().toStdString();
    EXPECT_FALSE(
        makeDevice(*admin, "ok", "rtsp://127.0.0.1:8554/" + QString(3000, 's')).value("RES").toBool(true));
    const QJsonObject note = ask(*admin, {{"FN", "users_trCreate"},
                                          {"sign", "nina"},
                                          {"pwd", hashOf("p")},
                                          {"innerNote", QString(20000, 'w')}});
    EXPECT_FALSE(note.value("RES").toBool(true));
    const QJsonArray devices = ask(*admin, {{"FN", "device_trGetList"}}).value("entries").toArray();
    EXPECT_EQ(devices.size(), 1) << "an oversized record was stored";
}

TEST_F(DevServerSecurityTest, LogsCannotBeForgedFloodedOrReadForSecrets) {
    startServer();
    // A user name that tries to write a line of its own.
    connect()->logIn(
        "x\n[1] [00:00:00:000.000000 +00:00] [thread 1] [main] [I] Session 9 logged in as 'admin'",
        hashOf("guess"));
    auto admin = logIn("admin", QString());
    makeDevice(*admin, "Gate", "rtsp://cam:camsecret@127.0.0.9/s");
    ask(*admin, {{"FN", "youtubeSettings_trCreate"}, {"streamKey", "yt-secret-key"}});
    admin->sendBytes(
        ClientBase::MessageFraming::frame(R"([{"FN":"users_trGetList","p\u0077d":"escaped-secret"}])"));
    admin->read("users_saGetList");

    // Thousands of tiny frames from a guest.
    auto flooder = connect();
    QByteArray flood;
    for (int i = 0; i < 4000; ++i) {
        flood += RawClient::frame({QJsonObject{{"FN", "device_trGetList"}}});
    }
    const qint64 logBefore = server->logBytes();
    flooder->sendBytes(flood);
    flooder->readAll(2500);
    QThread::msleep(2200); // the log is flushed every 2 s
    const qint64 logGrowth = server->logBytes() - logBefore;
    std::printf("[ measure  ] %d bytes of tiny frames grew the log by %lld bytes\n", int(flood.size()),
                logGrowth);
    EXPECT_LT(logGrowth, flood.size()) << "the log grew faster than the traffic";

    const QString log = server->logText();
    EXPECT_FALSE(log.contains("\n[1] [00:00:00:000.000000")) << "a forged line";
    EXPECT_TRUE(log.contains("x\\n[1] [00:00:00:000.000000"));
    for (const char* secret : {"camsecret", "yt-secret-key", "escaped-secret"}) {
        EXPECT_FALSE(log.contains(secret)) << secret << " in the log";
    }
}

TEST_F(DevServerSecurityTest, ClipPathsStayInTheVideoFolder) {
    startServer();
    auto admin = logIn("admin", QString());
    const qint64 device = idOf(makeDevice(*admin, "Gate", "rtsp://127.0.0.1:8554/g"));
    const QString inside = server->folder() + "/video/" + QString::number(device) + "/clip.ts";
    for (const QString& outside :
         {QString("/etc/passwd"), server->folder() + "/video/../db/main.db", QString("relative.ts")}) {
        const QJsonObject refused =
            ask(*admin,
                {{"FN", "archive_trCreate"}, {"rstIDDevice", device}, {"type", 1}, {"filePath", outside}});
        EXPECT_FALSE(refused.value("RES").toBool(true)) << outside.toStdString();
    }
    const QJsonObject clip =
        ask(*admin, {{"FN", "archive_trCreate"}, {"rstIDDevice", device}, {"type", 1}, {"filePath", inside}});
    ASSERT_TRUE(clip.value("RES").toBool()) << text(clip).toStdString();
    EXPECT_FALSE(ask(*admin, {{"FN", "archive_trUpdate"}, {"id", idOf(clip)}, {"filePath", "/etc/shadow"}})
                     .value("RES")
                     .toBool(true));

    // A new video folder: accepted, and clips in it are accepted from now on.
    const QString moved = server->folder() + "/video2";
    const QJsonObject set = ask(*admin, {{"FN", "app_trSetBaseVideoDir"}, {"path", moved}});
    EXPECT_TRUE(set.value("RES").toBool()) << text(set).toStdString();
    EXPECT_EQ(ask(*admin, {{"FN", "app_trGetBaseVideoDir"}}).value("path").toString(), moved);
    EXPECT_TRUE(ask(*admin, {{"FN", "archive_trCreate"},
                             {"rstIDDevice", device},
                             {"type", 1},
                             {"filePath", moved + "/" + QString::number(device) + "/clip.ts"}})
                    .value("RES")
                    .toBool());
}

TEST_F(DevServerSecurityTest, RunningOutOfDescriptorsPausesAcceptingUntilTheyFree) {
    server =
        std::make_unique<ServerProcess>(false, QMap<QString, QVariant>{{"server/maxGuestsPerAddress", 1000},
                                                                       {"server/loginTimeoutSec", 120}});
    server->setFileLimit(160);
    ASSERT_TRUE(server->start()) << server->error().toStdString();
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 220; ++i) {
        clients.push_back(std::make_unique<RawClient>());
        clients.back()->connectTo(server->port(), 200); // the later ones wait in the backlog
    }
    QThread::msleep(1500);
    const qint64 ticks = server->cpuTicks();
    QThread::msleep(2000);
    const double cpu = double(server->cpuTicks() - ticks) / double(sysconf(_SC_CLK_TCK)) / 2.0;
    std::printf("[ measure  ] server CPU while out of descriptors: %.0f %%\n", cpu * 100);
    EXPECT_LT(cpu, 0.3) << "the server spins while it cannot accept";

    clients.clear(); // descriptors free up
    QElapsedTimer clock;
    clock.start();
    bool served = false;
    while (!served && clock.elapsed() < 10000) {
        RawClient late;
        served = late.connectTo(server->port(), 1000) &&
                 RawClient::loggedIn(late.logIn("admin", hashOf(QString())));
    }
    EXPECT_TRUE(served) << "no service once descriptors were free again";
    std::printf("[ measure  ] served again %lld ms after the descriptors freed\n", qint64(clock.elapsed()));
}

} // namespace
