// Runs a fuzz target's entry over files, without libFuzzer: so that every input that ever made
// a target fail stays a test of the ordinary build.
// Usage: replay [-timeout=SECONDS] FILE_OR_FOLDER...
// Each input must finish within the time limit, as in a campaign (scripts/fuzz.sh): an input kept
// because it was slow fails again if it becomes slow again. A path that does not exist, or a
// folder without files, fails: a replay of nothing proves nothing.

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) __attribute__((weak));
// A target may check what the replayed inputs reached; nonzero fails the replay.
extern "C" int ReplayFinished() __attribute__((weak));

namespace {

constexpr char kTimeoutOption[] = "-timeout=";

QStringList inputsAt(const QString &path)
{
    QStringList files;
    if (QFileInfo(path).isDir()) {
        QDirIterator entries(path, QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext())
            files.append(entries.next());
    } else if (QFileInfo(path).isFile()) {
        files.append(path);
    }
    files.sort();
    return files;
}

} // namespace

int main(int argc, char *argv[])
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    qint64 limitMs = 0;
    int replayed = 0;
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kTimeoutOption, std::strlen(kTimeoutOption)) == 0) {
            limitMs = qint64(std::atof(argv[i] + std::strlen(kTimeoutOption)) * 1000);
            continue;
        }
        const QString path = QString::fromLocal8Bit(argv[i]);
        const QStringList files = inputsAt(path);
        if (files.isEmpty()) {
            std::printf("nothing to replay at %s\n", argv[i]);
            ++failed;
            continue;
        }
        for (const QString &name : files) {
            QFile file(name);
            if (!file.open(QIODevice::ReadOnly)) {
                std::printf("cannot read %s\n", qPrintable(name));
                ++failed;
                continue;
            }
            const QByteArray input = file.readAll();
            QElapsedTimer timer;
            timer.start();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()),
                                   size_t(input.size()));
            const qint64 tookMs = timer.elapsed();
            if (limitMs > 0 && tookMs > limitMs) {
                std::printf("%s took %lld ms, more than %lld ms\n", qPrintable(name),
                            static_cast<long long>(tookMs), static_cast<long long>(limitMs));
                ++failed;
            }
            ++replayed;
        }
    }
    std::printf("%d replayed, %d failed\n", replayed, failed);
    const int finished = ReplayFinished ? ReplayFinished() : 0;
    return failed == 0 && finished == 0 ? 0 : 1;
}
