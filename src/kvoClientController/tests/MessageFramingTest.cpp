#include "kvoClientController/network/MessageFraming.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using ClientBase::MessageFraming;

namespace {

QByteArray frameOf(const char* json) {
    return MessageFraming::frame(QByteArray(json));
}

// Every frame the stream hands out, until it needs more bytes.
QList<QByteArray> drain(MessageFraming& framing) {
    QList<QByteArray> frames;
    QByteArray frame;
    while (framing.next(&frame) == MessageFraming::Next::Frame) {
        frames.append(frame);
    }
    return frames;
}

QByteArray inflated(const QByteArray& frame) {
    QByteArray out;
    EXPECT_EQ(MessageFraming::inflate(frame, &out), MessageFraming::Inflate::Ok);
    return out;
}

QByteArray sizeHeader(quint32 size) {
    QByteArray header(4, '\0');
    header[0] = char(size >> 24);
    header[1] = char(size >> 16);
    header[2] = char(size >> 8);
    header[3] = char(size);
    return header;
}

} // namespace

TEST(MessageFramingOutgoing, RecordsBecomeCompactArraysAndCompressedFrames) {
    auto a = std::make_shared<KvoCore::DTO>(KvoCore::DTO{{"FN", "device_trGetList"}, {"_receiver", "12"}});
    auto b = std::make_shared<KvoCore::DTO>(KvoCore::DTO{{"FN", "users_trGetList"}});
    EXPECT_EQ(MessageFraming::recordJson(a), R"([{"FN":"device_trGetList","_receiver":"12"}])");
    EXPECT_EQ(MessageFraming::listJson({a, nullptr, b}),
              R"([{"FN":"device_trGetList","_receiver":"12"}, {"FN":"users_trGetList"}])");
    EXPECT_TRUE(MessageFraming::recordJson(nullptr).isEmpty());
    EXPECT_TRUE(MessageFraming::listJson({}).isEmpty());

    const QByteArray json = MessageFraming::recordJson(a);
    const QByteArray frame = MessageFraming::frame(json);
    ASSERT_TRUE(frame.endsWith("#ENDMSG"));
    const QByteArray payload = frame.left(frame.size() - 7);
    EXPECT_EQ(qUncompress(payload), json);
    EXPECT_EQ(payload, qCompress(json, 9));
    EXPECT_EQ(MessageFraming::frame(json, false), json + "#ENDMSG");
}

TEST(MessageFramingIncoming, ReassemblesFramesWhateverTheReadBoundaries) {
    const QByteArray one = frameOf(R"([{"FN":"a_b","n":1}])");
    const QByteArray two = frameOf(R"([{"FN":"a_b","n":2}])");

    MessageFraming together;
    together.append(one + two);
    const QList<QByteArray> frames = drain(together);
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(inflated(frames[0]), R"([{"FN":"a_b","n":1}])");
    EXPECT_EQ(inflated(frames[1]), R"([{"FN":"a_b","n":2}])");
    EXPECT_EQ(together.pendingBytes(), 0);

    // Byte by byte, so the marker itself is split across reads too.
    MessageFraming split;
    const QByteArray stream = one + two + "tail";
    QList<QByteArray> collected;
    for (int i = 0; i < stream.size(); ++i) {
        split.append(stream.mid(i, 1));
        collected += drain(split);
        if (i < one.size() - 1) {
            EXPECT_TRUE(collected.isEmpty()) << "frame handed out before its marker, at byte " << i;
        }
    }
    ASSERT_EQ(collected.size(), 2);
    EXPECT_EQ(collected[0], one.left(one.size() - 7));
    EXPECT_EQ(collected[1], two.left(two.size() - 7));
    EXPECT_EQ(split.pendingBytes(), 4); // "tail" waits for its marker

    split.clear();
    EXPECT_EQ(split.pendingBytes(), 0);
    split.append(one);
    EXPECT_EQ(drain(split).size(), 1);
}

TEST(MessageFramingIncoming, EmptyFramesAreDroppedAndLaterFramesStillRead) {
    const QByteArray one = frameOf("[]");
    MessageFraming framing;
    framing.append("#ENDMSG#ENDMSG" + one + "#ENDMSG");
    const QList<QByteArray> frames = drain(framing);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(inflated(frames[0]), "[]");
    EXPECT_EQ(framing.pendingBytes(), 0);
}

TEST(MessageFramingIncoming, UnfinishedFrameOverTheBoundIsDropped) {
    MessageFraming framing(100);
    framing.append(QByteArray(60, 'x'));
    QByteArray frame;
    EXPECT_EQ(framing.next(&frame), MessageFraming::Next::NeedMore);
    framing.append(QByteArray(41, 'x'));
    EXPECT_EQ(framing.next(&frame), MessageFraming::Next::Overflow);
    EXPECT_EQ(framing.pendingBytes(), 0);

    // The bound is on the unfinished frame, not on what a read brings: complete frames pass.
    framing.append(QByteArray(90, 'y') + "#ENDMSG" + QByteArray(90, 'z') + "#ENDMSG");
    const QList<QByteArray> frames = drain(framing);
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[1], QByteArray(90, 'z'));
    EXPECT_EQ(MessageFraming::kMaxPendingBytes, 64 * 1024 * 1024);
}

TEST(MessageFramingInflate, BoundsTheDeclaredAndTheActualSize) {
    const QByteArray json(5000, 'a');
    const QByteArray compressed = qCompress(json, 9);
    QByteArray out;
    EXPECT_EQ(MessageFraming::inflate(compressed, &out), MessageFraming::Inflate::Ok);
    EXPECT_EQ(out, json);

    // Exactly at the bound is fine, one byte more is not.
    EXPECT_EQ(MessageFraming::inflate(compressed, &out, 5000), MessageFraming::Inflate::Ok);
    EXPECT_EQ(MessageFraming::inflate(compressed, &out, 4999), MessageFraming::Inflate::TooLarge);
    EXPECT_TRUE(out.isEmpty());

    // A lying header: claims 10 bytes, inflates to 5000.
    const QByteArray lying = sizeHeader(10) + compressed.mid(4);
    EXPECT_EQ(MessageFraming::inflate(lying, &out), MessageFraming::Inflate::Ok);
    EXPECT_EQ(out.size(), 5000);
    EXPECT_EQ(MessageFraming::inflate(lying, &out, 1000), MessageFraming::Inflate::TooLarge);

    // A header claiming more than 256 MiB is refused before anything is allocated.
    const QByteArray huge = sizeHeader(256u * 1024 * 1024 + 1) + compressed.mid(4);
    EXPECT_EQ(MessageFraming::inflate(huge, &out), MessageFraming::Inflate::TooLarge);
}

TEST(MessageFramingInflate, BrokenInputIsCorrupt) {
    const QByteArray compressed = qCompress(QByteArray(R"([{"FN":"a_b"}])"), 9);
    QByteArray out;
    EXPECT_EQ(MessageFraming::inflate(compressed.left(compressed.size() - 3), &out),
              MessageFraming::Inflate::Corrupt);
    EXPECT_EQ(MessageFraming::inflate(sizeHeader(20) + "not zlib at all", &out),
              MessageFraming::Inflate::Corrupt);
    EXPECT_EQ(MessageFraming::inflate("ab", &out), MessageFraming::Inflate::Corrupt);
    EXPECT_EQ(MessageFraming::inflate(sizeHeader(0), &out), MessageFraming::Inflate::Ok);
    EXPECT_TRUE(out.isEmpty());
}

TEST(MessageFramingParse, ArraysOfObjectsBecomeRecords) {
    auto parsed = MessageFraming::parse(R"([{"FN":"device_saGetList","RES":true}, 5, {"FN":"x_y"}])");
    EXPECT_EQ(parsed.error, MessageFraming::Parsed::Error::None);
    ASSERT_EQ(parsed.records.size(), 2);
    EXPECT_EQ(parsed.records[0].value("FN").toString(), "device_saGetList");
    EXPECT_EQ(parsed.records[1].value("FN").toString(), "x_y");
    EXPECT_EQ(parsed.nonObjects, 1);

    parsed = MessageFraming::parse("[]");
    EXPECT_EQ(parsed.error, MessageFraming::Parsed::Error::None);
    EXPECT_TRUE(parsed.records.isEmpty());
    EXPECT_EQ(parsed.nonObjects, 0);

    EXPECT_EQ(MessageFraming::parse("[{\"FN\":").error, MessageFraming::Parsed::Error::NotJson);
    EXPECT_EQ(MessageFraming::parse("").error, MessageFraming::Parsed::Error::NotJson);
    EXPECT_EQ(MessageFraming::parse(R"({"FN":"a_b"})").error, MessageFraming::Parsed::Error::NotArray);
}

TEST(MessageFramingMask, SecretValuesAreHiddenAtAnyDepth) {
    const QByteArray json =
        R"([{"FN":"auth_trAuth","user":"admin","pwd":"s1",)"
        R"("cfg":{"password": "s2","proxyPass":"s3","list":[{"access_token":"s4"},{"refresh_token":"s5"}]},)"
        R"("authKey":{"a":[1,"k]}y"]},"client_secret":12345,"pwdHint":"keep","note":"pwd"}])";
    const QByteArray masked = MessageFraming::maskSecrets(json);
    for (const char* secret : {"s1", "s2", "s3", "s4", "s5", "k]}y", "12345"}) {
        EXPECT_FALSE(masked.contains(secret)) << secret << " in " << masked.constData();
    }
    EXPECT_EQ(masked, R"([{"FN":"auth_trAuth","user":"admin","pwd":"***",)"
                      R"("cfg":{"password": "***","proxyPass":"***","list":[{"access_token":"***"},)"
                      R"({"refresh_token":"***"}]},"authKey":"***","client_secret":"***","pwdHint":"keep",)"
                      R"("note":"pwd"}])");
    // Still valid JSON with the same structure.
    const QJsonDocument doc = QJsonDocument::fromJson(masked);
    ASSERT_TRUE(doc.isArray());
    EXPECT_EQ(doc.array().at(0).toObject().value("cfg").toObject().value("password").toString(), "***");

    // A string value holding escaped quotes is masked whole.
    EXPECT_EQ(MessageFraming::maskSecrets(R"({"pwd":"a\"b,c","x":1})"), R"({"pwd":"***","x":1})");
    // Text without secrets, and broken text, comes back unchanged.
    const QByteArray plain = R"([{"FN":"device_saGetList","entries":[{"id":2}]}])";
    EXPECT_EQ(MessageFraming::maskSecrets(plain), plain);
    EXPECT_EQ(MessageFraming::maskSecrets("{\"pwd"), "{\"pwd");
    EXPECT_EQ(MessageFraming::maskSecrets("{\"pwd\":"), "{\"pwd\":\"***\"");
    // Camera addresses carry their password in the URL: masked in any value, at any place.
    EXPECT_EQ(
        MessageFraming::maskSecrets(
            R"([{"source":"rtsp://admin:pa:ss@10.0.0.5:554/live","error":"cannot open 'http://u:x@cam/a'"}])"),
        R"([{"source":"rtsp://admin:***@10.0.0.5:554/live","error":"cannot open 'http://u:***@cam/a'"}])");
    const QByteArray noPassword =
        R"({"source":"rtsp://admin@10.0.0.5/live","other":"rtsp://10.0.0.5:554/x@y"})";
    EXPECT_EQ(MessageFraming::maskSecrets(noPassword), noPassword) << "a user without password, a port";
}

TEST(MessageFramingMask, EscapedKeysStreamKeysAndAddressPasswordsAreHidden) {
    const QByteArray json =
        R"([{"p\u0077d":"h1","str\u0065amKey":"k1","streamKey":"k2",)"
        R"("source":"rtsp://cam:pw%40x@10.0.0.9:554/s","other":"http://viewer:s3cret@h/v.mjpg",)"
        R"("plain":"rtsp://10.0.0.9/s","note":"a://b:c"}])";
    const QByteArray masked = MessageFraming::maskSecrets(json);
    for (const char* secret : {"h1", "k1", "k2", "pw%40x", "s3cret"}) {
        EXPECT_FALSE(masked.contains(secret)) << secret << " in " << masked.constData();
    }
    EXPECT_TRUE(masked.contains(R"("source":"rtsp://cam:***@10.0.0.9:554/s")")) << masked.constData();
    EXPECT_TRUE(masked.contains(R"("other":"http://viewer:***@h/v.mjpg")"));
    EXPECT_TRUE(masked.contains(R"("plain":"rtsp://10.0.0.9/s")"));
    EXPECT_TRUE(masked.contains(R"("note":"a://b:c")"));
}
