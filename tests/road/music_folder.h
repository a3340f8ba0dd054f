#pragma once
// A folder of music for the walk, written afresh for every run: MP3 and WMA
// files of known sizes, each ending in a 128-byte tag block ("TAG", title,
// artist, album, year, comment, genre), a sub-folder with one more track, a
// text file that is no music, and a dark JPEG picture for the front cover.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

namespace road {

struct Track {
    std::string folder; // below the music folder ("" or "live")
    std::string name;
    long long bytes;    // the file's whole length, tag included
    std::string title, artist, album, year;
};

inline std::string tagBlock(const Track& t)
{
    auto field = [](const std::string& s, std::size_t n) { return s.substr(0, n) + std::string(n - std::min(n, s.size()), '\0'); };
    std::string tag = "TAG" + field(t.title, 30) + field(t.artist, 30) + field(t.album, 30) + field(t.year, 4) +
                      field("made for the walk", 30);
    tag += char(12); // genre
    return tag;
}

// Writes the tracks below `root` (sizes as given, the tag at the end) and
// the other files; false when anything could not be written.
inline bool writeMusicFolder(const QString& root, const std::vector<Track>& tracks)
{
    for (const Track& t : tracks) {
        const QString dir = t.folder.empty() ? root : root + "/" + QString::fromStdString(t.folder);
        if (!QDir().mkpath(dir))
            return false;
        QFile f(dir + "/" + QString::fromStdString(t.name));
        if (!f.open(QIODevice::WriteOnly))
            return false;
        const std::string tag = tagBlock(t);
        // Frame-like filler: the bytes do not matter, only the length.
        QByteArray body(int(t.bytes - qint64(tag.size())), '\x55');
        f.write(body);
        f.write(tag.data(), qint64(tag.size()));
    }
    QFile notes(root + "/notes.txt");
    if (!notes.open(QIODevice::WriteOnly))
        return false;
    notes.write("Not a track.\r\n");

    // A dark picture, so the printed front panel shows its edges clearly.
    QImage picture(480, 480, QImage::Format_RGB32);
    QPainter p(&picture);
    p.fillRect(picture.rect(), QColor(24, 32, 72));
    p.setPen(QPen(QColor(40, 56, 110), 24));
    p.drawEllipse(picture.rect().adjusted(60, 60, -60, -60));
    p.end();
    return picture.save(root + "/cover.jpg", "JPG", 95);
}

} // namespace road
