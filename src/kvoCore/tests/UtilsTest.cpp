#include "kvoCore/Utils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QRegularExpression>

#include <gtest/gtest.h>

using KvoCore::Utils;

namespace {

std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "<no exception>";
}

void expectUrl(const QString& url, const QString& ip, const QString& protocol, const QString& port,
               const QString& login, const QString& password, const QString& options) {
    const QJsonObject r = Utils::parseUrl(url);
    EXPECT_EQ(r.size(), 6) << url.toStdString();
    EXPECT_EQ(r.value("IP").toString(), ip) << url.toStdString();
    EXPECT_EQ(r.value("PROTOCOL").toString(), protocol) << url.toStdString();
    EXPECT_EQ(r.value("PORT").toString(), port) << url.toStdString();
    EXPECT_EQ(r.value("LOGIN").toString(), login) << url.toStdString();
    EXPECT_EQ(r.value("PASSWORD").toString(), password) << url.toStdString();
    EXPECT_EQ(r.value("OPTIONS").toString(), options) << url.toStdString();
}

} // namespace

TEST(UtilsHash, Sha512AndPasswordHashAreTheSameLowerCaseHex) {
    // Published SHA-512 test vectors.
    EXPECT_EQ(Utils::getSHA512(""),
              "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f"
              "2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e");
    EXPECT_EQ(Utils::getSHA512("abc"),
              "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc"
              "1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    EXPECT_EQ(Utils::getPwdHash("abc"), Utils::getSHA512("abc"));
    // UTF-8 bytes, not Latin-1.
    EXPECT_NE(Utils::getSHA512(QString::fromUtf8("пароль")), Utils::getSHA512(QString::fromLatin1("?????")));
    EXPECT_EQ(Utils::getSHA512(QString::fromUtf8("пароль")).size(), 128);
}

TEST(UtilsFormat, OffsetToSignedHoursAndMinutes) {
    EXPECT_EQ(Utils::offset2Format(180), "+03:00");
    EXPECT_EQ(Utils::offset2Format(-90), "-01:30");
    EXPECT_EQ(Utils::offset2Format(-30), "-00:30");
    EXPECT_EQ(Utils::offset2Format(0), "00:00");
    EXPECT_EQ(Utils::offset2Format(345), "+05:45");
    EXPECT_EQ(Utils::offset2Format(-720), "-12:00");
}

TEST(UtilsFormat, SecondsToTimerText) {
    EXPECT_EQ(Utils::seconds2TimerStirng(0), "00:00:00");
    EXPECT_EQ(Utils::seconds2TimerStirng(59), "00:00:59");
    EXPECT_EQ(Utils::seconds2TimerStirng(3725), "01:02:05");
    EXPECT_EQ(Utils::seconds2TimerStirng(100 * 3600), "100:00:00");
    EXPECT_EQ(Utils::seconds2TimerStirng(2147483647), "596523:14:07");
    EXPECT_EQ(Utils::seconds2TimerStirng(-61), "-00:01:01");
}

TEST(UtilsSchedule, PrepareRemovesBlanksAndEndsWithOneSemicolon) {
    EXPECT_EQ(Utils::prepareTimeIntervals("  8:00-12:00 ; 13:00-18:00;;  "), "8:00-12:00;13:00-18:00;");
    EXPECT_EQ(Utils::prepareTimeIntervals("8:00 - 12:00\t"), "8:00-12:00;");
    EXPECT_EQ(Utils::prepareTimeIntervals("8:00-12:00"), "8:00-12:00;");
    EXPECT_EQ(Utils::prepareTimeIntervals(";;;"), ";");
    EXPECT_EQ(Utils::prepareTimeIntervals(""), ";");
}

TEST(UtilsSchedule, CheckAcceptsOrderedValidTimes) {
    EXPECT_EQ(Utils::checkTimeIntervals("8:00-12:00;13:00-18:00;", true), 0);
    EXPECT_EQ(Utils::checkTimeIntervals("0:00-23:59;", true), 0);
    EXPECT_EQ(Utils::checkTimeIntervals("", true), 0);
    // Equal neighbours are not a decrease.
    EXPECT_EQ(Utils::checkTimeIntervals("8:00-8:00;", true), 0);
    EXPECT_EQ(Utils::checkTimeIntervals("8:00 12:00", true), 0);
}

TEST(UtilsSchedule, IncreaseCheckOnlyWhenAsked) {
    const QString overlapping = "8:00-12:00;11:00-13:00;";
    const std::string err = errorOf([&] { Utils::checkTimeIntervals(overlapping, true); });
    EXPECT_NE(err.find("KvoCore::Utils::checkTimeIntervals line: "), std::string::npos) << err;
    EXPECT_NE(err.find(", value: '8:00-12:00;11:00-13:00;', useIncreaseCheck: '1'"), std::string::npos)
        << err;
    EXPECT_EQ(Utils::checkTimeIntervals(overlapping, false), 0);
    EXPECT_EQ(Utils::checkTimeIntervals("18:00-8:00;", false), 0);
    EXPECT_THROW(Utils::checkTimeIntervals("18:00-8:00;", true), std::runtime_error);
}

TEST(UtilsSchedule, InvalidTimesThrowWithOrWithoutIncreaseCheck) {
    for (const QString bad :
         {"8:00-25:00;", "8:00-12:60;", "8-12;", "8:0-9:00;", "a:bc;", "8:00-12:00:00;"}) {
        const std::string err = errorOf([&] { Utils::checkTimeIntervals(bad, false); });
        EXPECT_NE(err.find("useIncreaseCheck: '0'"), std::string::npos) << bad.toStdString() << " -> " << err;
        EXPECT_THROW(Utils::checkTimeIntervals(bad, true), std::runtime_error) << bad.toStdString();
    }
}

TEST(UtilsUrl, RtspWithoutCredentialsTakesFirstSegmentAsLogin) {
    expectUrl("rtsp://192.168.1.10:554/stream1", "192.168.1.10", "rtsp", "554", "stream1", "", "");
}

TEST(UtilsUrl, RtspWithCredentials) {
    expectUrl("rtsp://admin:secret1@192.168.1.64:554/live", "192.168.1.64", "rtsp", "554", "admin", "secret1",
              "live");
    // A numeric password is not taken for the address.
    expectUrl("rtsp://admin:12345@192.168.1.64:554/Streaming/Channels/101", "192.168.1.64", "rtsp", "554",
              "admin", "12345", "Streaming/Channels/101");
    expectUrl("  rtsp://user:pw@10.0.0.7/h264  ", "10.0.0.7", "rtsp", "", "user", "pw", "h264");
}

TEST(UtilsUrl, HttpWithPathAndQuery) {
    expectUrl("http://192.168.0.20:8080/video.cgi?resolution=640x480", "192.168.0.20", "http", "8080",
              "video", "", "cgi?resolution=640x480");
    // An "@" in the query does not move the search for the address.
    expectUrl("http://10.1.2.3/snap?mail=a@b", "10.1.2.3", "http", "", "snap", "", "?mail=a@b");
}

TEST(UtilsUrl, BareAddresses) {
    expectUrl("192.168.1.10", "192.168.1.10", "", "", "", "", "");
    expectUrl("192.168.1.10:8554", "192.168.1.10", "", "8554", "", "", "");
    expectUrl("", "", "", "", "", "", "");
}

TEST(UtilsWhere, DtUpdateGroupIsAppendedToWhere) {
    QJsonObject query{{"limit", 10}};
    Utils::appendDtUpdate2WhereCondition(query, 1767225600123);
    const QJsonArray where = query.value("where").toArray();
    ASSERT_EQ(where.size(), 1);
    const QJsonObject group = where.at(0).toObject();
    EXPECT_EQ(group.value("condition").toString(), "and");
    const QJsonArray expressions = group.value("expressions").toArray();
    ASSERT_EQ(expressions.size(), 1);
    const QJsonObject e = expressions.at(0).toObject();
    EXPECT_EQ(e.value("role").toString(), "dtUpdate");
    EXPECT_EQ(e.value("operation").toString(), ">");
    EXPECT_EQ(e.value("condition").toString(), "and");
    EXPECT_EQ(e.value("value").toVariant().toLongLong(), 1767225600123LL);
    EXPECT_EQ(query.value("limit").toInt(), 10);

    Utils::appendDtUpdate2WhereCondition(query, 5);
    const QJsonArray twice = query.value("where").toArray();
    ASSERT_EQ(twice.size(), 2);
    EXPECT_EQ(twice.at(0).toObject(), group);
    EXPECT_EQ(twice.at(1).toObject().value("expressions").toArray().at(0).toObject().value("value").toInt(),
              5);
}

TEST(UtilsRecords, InnerFieldsCopyOnlyPrivateKeys) {
    QJsonObject target{{"name", "keep"}, {"_receiver", "1"}};
    Utils::attachInnerFileds(QJsonObject{{"_receiver", "77"}, {"_req", true}, {"name", "other"}, {"x", 1}},
                             target);
    EXPECT_EQ(target, (QJsonObject{{"name", "keep"}, {"_receiver", "77"}, {"_req", true}}));
}

TEST(UtilsMisc, UuidAndTimeSuffixesAreFreshEachCall) {
    const QRegularExpression braced("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$");
    const QString a = Utils::generateUUID();
    EXPECT_TRUE(braced.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, Utils::generateUUID());

    const QString s1 = Utils::appendCurrentTime2String("rec");
    const QString s2 = Utils::appendCurrentTime2String("rec");
    EXPECT_TRUE(QRegularExpression("^rec_\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d$").match(s1).hasMatch())
        << s1.toStdString();
    EXPECT_NE(s1, s2);
}

TEST(UtilsQml, InvokablesAreReachableThroughTheMetaObjectInOrder) {
    Utils utils;
    const QMetaObject* mo = utils.metaObject();
    QStringList signatures;
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
        signatures.append(QString::fromLatin1(mo->method(i).methodSignature()));
    }
    EXPECT_EQ(
        signatures,
        QStringList({"getSHA512(QString)", "getPwdHash(QString)", "offset2Format(qlonglong)",
                     "descreteDistribution(QVariantMap)", "addYears2DateTime(qlonglong,int)",
                     "localDateTime2UTCmsec(QString,QString,qlonglong,bool)",
                     "localDateTime2UTCmsec(QString,QString,qlonglong)",
                     "localDateTime2UTCmsec(QString,QString)", "utcmsec2LocalDateTime(qlonglong,QString)",
                     "utcmsec2LocalDateTime(qlonglong)", "generateUUID()", "parseUrl(QString)",
                     "msecsSinceStartOfDay(QDateTime)", "msecsToEndOfHour()"}));

    // QML calls without the optional arguments: offset 0 and a short year.
    QString epoch;
    ASSERT_TRUE(QMetaObject::invokeMethod(&utils, "localDateTime2UTCmsec", Q_RETURN_ARG(QString, epoch),
                                          Q_ARG(QString, "01.02.21"), Q_ARG(QString, "10:00")));
    EXPECT_EQ(epoch, Utils::localDateTime2UTCmsec("01.02.21", "10:00", 0, true));
    QJsonObject parts;
    ASSERT_TRUE(QMetaObject::invokeMethod(&utils, "parseUrl", Q_RETURN_ARG(QJsonObject, parts),
                                          Q_ARG(QString, "rtsp://10.0.0.1:554/a")));
    EXPECT_EQ(parts.value("PORT").toString(), "554");
}
