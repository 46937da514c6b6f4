#include "FeatureTestSupport.h"

#include "kvoCore/clientNetwork/RtpPortPicker.h"
#include "rirOVA/client/controllers/DeviceController.h"
#include "rirOVA/client/controllers/DevicePasswordController.h"
#include "rirOVA/client/controllers/ModuleSystemController.h"
#include "rirOVA/client/controllers/SearchDevicesController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QSignalSpy>
#include <QUdpSocket>

using namespace ClientController;
using namespace FeatureTest;

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(DeviceControllerTest, InstancesShareOneListThatNoAnswerClears) {
    DeviceController first;
    DeviceController second;
    addEntriesLikeTheView(first);
    addEntriesLikeTheView(second);
    ModelCheck checkFirst(first);
    ModelCheck checkSecond(second);
    ASSERT_EQ(first.originalModel(), second.originalModel());
    ASSERT_NE(first.proxyModel(), second.proxyModel());
    EXPECT_TRUE(first.isStaticModel());

    deliver({{"FN", "device_saGetList"}, {"_receiver", first.objectNumber()}, {"entries", ids({2, 3})}});
    EXPECT_EQ(first.proxyModel()->rowCount(), 2);
    EXPECT_EQ(second.proxyModel()->rowCount(), 2);
    EXPECT_TRUE(second.originalModel()->dataAtLeastLoaded());

    // An answer to the other controller adds to the rows and clears none.
    deliver({{"FN", "device_saGetList"}, {"_receiver", second.objectNumber()}, {"entries", ids({5})}});
    EXPECT_EQ(first.proxyModel()->rowCount(), 3);
    EXPECT_EQ(second.proxyModel()->rowCount(), 3);
    first.originalModel()->clear();
}

TEST(DeviceControllerTest, ListWithoutSharingIsClearedByOwnAnswerOnly) {
    DevicePasswordController first;
    DevicePasswordController second;
    addEntriesLikeTheView(first);
    addEntriesLikeTheView(second);
    ModelCheck check(first);
    ASSERT_NE(first.originalModel(), second.originalModel());
    deliver(
        {{"FN", "devicePassword_saGetList"}, {"_receiver", first.objectNumber()}, {"entries", ids({2, 3})}});
    deliver(
        {{"FN", "devicePassword_saGetList"}, {"_receiver", second.objectNumber()}, {"entries", ids({4})}});
    EXPECT_EQ(first.originalModel()->rowCount(), 2);
    EXPECT_EQ(second.originalModel()->rowCount(), 1);
    deliver({{"FN", "devicePassword_saGetList"}, {"_receiver", first.objectNumber()}, {"entries", ids({7})}});
    EXPECT_EQ(first.originalModel()->rowCount(), 1);
}

TEST(DeviceControllerTest, DeviceAnswersBecomeSignals) {
    DeviceController device;
    QSignalSpy sdp(&device, &DeviceController::saGetSDP);
    QSignalSpy test(&device, &DeviceController::saTest);
    QSignalSpy objects(&device, &DeviceController::srObjectsDetected);
    QSignalSpy rates(&device, &DeviceController::srStreamStats);
    deliver({{"FN", "device_saGetSDP"}, {"id", 4}, {"sdpContent", "v=0"}});
    deliver({{"FN", "device_saTest"}, {"RES", true}});
    deliver({{"FN", "device_srObjectsDetected"}, {"id", 4}});
    deliver({{"FN", "device_srStreamStats"},
             {"entries", QJsonArray{QJsonObject{{"id", 4}, {"bitrate", 2000000}}}}});
    ASSERT_EQ(sdp.count(), 1);
    EXPECT_EQ(sdp.at(0).at(0).toJsonObject().value("sdpContent").toString(), "v=0");
    EXPECT_EQ(test.count(), 1);
    EXPECT_EQ(objects.count(), 1);
    ASSERT_EQ(rates.count(), 1);
    EXPECT_EQ(rates.at(0).at(0).toJsonObject().value("entries").toArray().size(), 1);
}

TEST(DeviceControllerTest, TileSdpFileWrittenReplacedAndBlankIgnored) {
    ScopedWorkDir work;
    DeviceController device;
    const QString expected = QDir::cleanPath(work.path() + "/../var/lib/vizEDA/tileSdp/4.sdp");

    EXPECT_TRUE(device.createSDPFile({{"id", 4}, {"sdpContent", "  \n\t "}}).isEmpty());
    EXPECT_TRUE(device.createSDPFile({{"id", 4}}).isEmpty());
    EXPECT_FALSE(QFile::exists(expected));

    const QString path =
        device.createSDPFile({{"id", 4}, {"sdpContent", "v=0\r\ns=a long first description\r\n"}});
    EXPECT_EQ(path, expected);
    const QString again = device.createSDPFile({{"id", 4}, {"sdpContent", "v=0\r\ns=Камера\r\n"}});
    EXPECT_EQ(again, expected);
    // The shorter second text replaces the first completely, as UTF-8.
    EXPECT_EQ(readFile(expected), QStringLiteral("v=0\r\ns=Камера\r\n").toUtf8());

    // A text id is taken as a number; no id writes nothing.
    EXPECT_EQ(device.createSDPFile({{"id", "12"}, {"sdpContent", "v=0"}}),
              QDir::cleanPath(work.path() + "/../var/lib/vizEDA/tileSdp/12.sdp"));
    EXPECT_TRUE(device.createSDPFile({{"sdpContent", "v=0"}}).isEmpty());

    // Ids no record has are refused, not turned into odd file names.
    const QDir folder(QFileInfo(expected).absolutePath());
    const QStringList before = folder.entryList(QDir::Files);
    for (const QJsonValue& bad : {QJsonValue(1e308), QJsonValue(-5), QJsonValue(2.5), QJsonValue("-3"),
                                  QJsonValue("1e308"), QJsonValue("../x")}) {
        EXPECT_TRUE(device.createSDPFile({{"id", bad}, {"sdpContent", "v=0"}}).isEmpty())
            << bad.toVariant().toString().toStdString();
    }
    EXPECT_EQ(folder.entryList(QDir::Files), before);
}

TEST(DeviceControllerTest, GetSdpCarriesABindableEvenOddPortPair) {
    DeviceController device;
    clearSent();
    device.trGetSDP({{"id", 4}});
    device.trGetSDP({{"id", 5}});
    const QList<QJsonObject> requests = sentWith("device_trGetSDP");
    ASSERT_EQ(requests.size(), 2);
    for (const QJsonObject& request : requests) {
        const int rtp = request.value("rtpVideoPort").toInt();
        const int rtcp = request.value("rtcpVideoPort").toInt();
        EXPECT_GT(rtp, 0);
        EXPECT_EQ(rtp % 2, 0);
        EXPECT_EQ(rtcp, rtp + 1);
        EXPECT_EQ(request.value("_receiver").toString(), device.objectNumber());
        // Both ports are released for the player.
        QUdpSocket rtpSocket;
        QUdpSocket rtcpSocket;
        EXPECT_TRUE(rtpSocket.bind(QHostAddress::AnyIPv4, static_cast<quint16>(rtp),
                                   QAbstractSocket::DontShareAddress));
        EXPECT_TRUE(rtcpSocket.bind(QHostAddress::AnyIPv4, static_cast<quint16>(rtcp),
                                    QAbstractSocket::DontShareAddress));
    }
    EXPECT_EQ(requests.at(0).value("id").toInt(), 4);
}

TEST(DeviceControllerTest, PortPickerGivesUpWithoutBinds) {
    EXPECT_FALSE(KvoCore::RtpPortPicker::pick(0).has_value());
    const std::optional<KvoCore::RtpPortPicker::Pair> pair = KvoCore::RtpPortPicker::pick();
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->rtp % 2, 0);
    EXPECT_EQ(pair->rtcp, pair->rtp + 1);
}

TEST(SearchDevicesControllerTest, ResultsArePreparedBeforeTheListSeesThem) {
    SearchDevicesController search;
    ModelCheck check(search);
    addEntriesLikeTheView(search);
    QSignalSpy answers(&search, &SearchDevicesController::saGetList);
    const QJsonArray entries{
        QJsonObject{{"id", 2},
                    {"source", "rtsp://admin:secret@192.168.1.64:554/stream1"},
                    {"rstIdDeviceType", 2},
                    {"typeCode", 1},
                    {"isNew", true}},
        QJsonObject{
            {"id", 3}, {"source", "video=USB Camera"}, {"rstIdDeviceType", 4}, {"typeCode", 3}, {"isNew", 0}},
        QJsonObject{{"id", 4}, {"isNew", 1}},
    };
    deliver({{"FN", "searchDevices_saGetList"}, {"_receiver", search.objectNumber()}, {"entries", entries}});
    ASSERT_EQ(answers.count(), 1);
    const QJsonArray prepared = answers.at(0).at(0).toJsonObject().value("entries").toArray();
    ASSERT_EQ(prepared.size(), 3);

    const QJsonObject url = prepared.at(0).toObject();
    EXPECT_EQ(url.value("login").toString(), "admin");
    EXPECT_EQ(url.value("password").toString(), "secret");
    EXPECT_EQ(url.value("ip").toString(), "192.168.1.64");
    EXPECT_EQ(url.value("isAdd"), QJsonValue(true));

    const QJsonObject usb = prepared.at(1).toObject();
    EXPECT_EQ(usb.value("login").toString(), "n/a");
    EXPECT_EQ(usb.value("password").toString(), "n/a");
    EXPECT_EQ(usb.value("ip").toString(), "n/a");
    EXPECT_EQ(usb.value("isAdd"), QJsonValue(false));

    // Without source and type only "isAdd" is added.
    const QJsonObject bare = prepared.at(2).toObject();
    EXPECT_FALSE(bare.contains("login"));
    EXPECT_EQ(bare.value("isAdd"), QJsonValue(true));

    const int row = search.originalModel()->checkValueByRole("id", "2");
    ASSERT_GE(row, 0);
    EXPECT_EQ(search.originalModel()->originalData(row, "login").toString(), "admin");
}

TEST(SearchDevicesControllerTest, OtherActionsAreLeftAlone) {
    SearchDevicesController search;
    QSignalSpy searched(&search, &SearchDevicesController::saSearch);
    QSignalSpy found(&search, &SearchDevicesController::srSearch);
    const QJsonArray entries{QJsonObject{{"source", "rtsp://a:b@10.0.0.1/"}, {"rstIdDeviceType", 2}}};
    deliver({{"FN", "searchDevices_srSearch"}, {"entries", entries}});
    deliver({{"FN", "searchDevices_saSearch"}, {"RES", true}});
    ASSERT_EQ(found.count(), 1);
    EXPECT_FALSE(
        found.at(0).at(0).toJsonObject().value("entries").toArray().at(0).toObject().contains("isAdd"));
    EXPECT_EQ(searched.count(), 1);

    clearSent();
    search.trSearch({{"net", "10.0.0.0/24"}});
    ASSERT_EQ(sentWith("searchDevices_trSearch").size(), 1);
}

TEST(ModuleSystemControllerTest, AnswersForAnotherControllerAreIgnored) {
    ModuleSystemController mine;
    ModuleSystemController other;
    EXPECT_EQ(mine.originalModel(), nullptr);
    QSignalSpy list(&mine, &ModuleSystemController::saModuleList);
    QSignalSpy on(&mine, &ModuleSystemController::saModuleOn);
    QSignalSpy params(&mine, &ModuleSystemController::saSetParams);
    QSignalSpy otherList(&other, &ModuleSystemController::saModuleList);

    deliver({{"FN", "moduleSystem_saModuleList"}, {"_receiver", other.objectNumber()}});
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(otherList.count(), 1);

    // The server may echo the number as a JSON number.
    deliver({{"FN", "moduleSystem_saModuleList"}, {"_receiver", mine.objectNumber().toInt()}});
    deliver({{"FN", "moduleSystem_saModuleOn"}, {"_receiver", mine.objectNumber()}, {"module", "fire"}});
    deliver({{"FN", "moduleSystem_saSetParams"}, {"_receiver", mine.objectNumber()}});
    EXPECT_EQ(list.count(), 1);
    ASSERT_EQ(on.count(), 1);
    EXPECT_EQ(on.at(0).at(0).toJsonObject().value("module").toString(), "fire");
    EXPECT_EQ(params.count(), 1);

    clearSent();
    mine.trModuleOff({{"module", "fire"}, {"id", 3}});
    mine.trGetParams({{"module", "fire"}});
    const QList<QJsonObject> messages = sent();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(0).value("FN").toString(), "moduleSystem_trModuleOff");
    EXPECT_EQ(messages.at(0).value("module").toString(), "fire");
    EXPECT_EQ(messages.at(1).value("FN").toString(), "moduleSystem_trGetParams");
}
