#include "os/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace rt::os {

bool writeFileAtomically(const std::string& hostPath, const std::string& bytes)
{
    QSaveFile file(QString::fromStdString(hostPath));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<std::string> readWholeFile(const std::string& hostPath)
{
    QString name = QString::fromStdString(hostPath);
    if (!QFileInfo(name).isFile())
        return std::nullopt;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = file.readAll();
    return data.toStdString();
}

} // namespace rt::os
