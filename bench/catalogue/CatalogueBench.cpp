// Prints the time per operation of:
//   - constructing a DeviceModel and an ArchiveModel (list screens build one per list, controllers one
//     per request);
//   - filling an ArchiveModel from a received record and turning it back into a record;
//   - the ordered field list that list models take their roles from;
//   - Utils::parseUrl and Utils::utcmsec2LocalDateTime, called per row by the screens.
//
//   catalogueBench [iterations]   (default 20000)

#include "kvoCore/Utils.h"
#include "rirOVA/model/ArchiveModel.h"
#include "rirOVA/model/DeviceModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

volatile qint64 sink = 0;

void measure(const char* what, int iterations, const std::function<void(int)>& body) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < iterations; ++i) {
        body(i);
    }
    const double ns = double(timer.nsecsElapsed()) / iterations;
    std::printf("%-48s %10.0f ns/op  (%d ops)\n", what, ns, iterations);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;

    measure("DeviceModel construction", n, [](int) {
        KvoModelDesktopMedia::DeviceModel m;
        sink += m.fieldsList().size();
    });
    measure("ArchiveModel construction", n, [](int) {
        KvoModelDesktopMedia::ArchiveModel m;
        sink += m.fieldsList().size();
    });

    KvoModelDesktopMedia::ArchiveModel archive;
    archive.populateDefault();
    KvoCore::DTO record = archive.values();
    record.params.insert("deviceName", "  Gate camera  ");
    record.params.insert("filePath", "/var/lib/video/2026/12/06/gate_184512.mp4");
    measure("ArchiveModel populate from DTO + values()", n, [&](int i) {
        record.params.insert("id", i + 2);
        archive.populateFieldsList(record);
        sink += archive.values().params.size();
    });
    measure("ArchiveModel fieldNamesInOrder", n, [&](int) { sink += archive.fieldNamesInOrder().size(); });

    measure("Utils::parseUrl (rtsp with credentials)", n, [](int) {
        sink += KvoCore::Utils::parseUrl("rtsp://admin:12345@192.168.1.64:554/Streaming/Channels/101").size();
    });
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    measure("Utils::utcmsec2LocalDateTime (relative)", n,
            [&](int i) { sink += KvoCore::Utils::utcmsec2LocalDateTime(now - qint64(i) * 60000).size(); });
    return sink == -1 ? 1 : 0;
}
