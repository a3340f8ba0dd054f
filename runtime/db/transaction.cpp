/*
 * Runs SQL against SQLite through Qt's SQL module and reports each outcome in the object's
 * SQLCode, SQLDBCode, SQLErrText and SQLNRows fields instead of throwing. SqlValue carries host
 * variables and selected columns between the program and QVariant. Connect registers a uniquely
 * named Qt connection, opens the file and probes its schema; Disconnect, Commit, Rollback, Execute
 * and Select fail with a message when no connection exists. With AutoCommit off, a database
 * transaction is begun after connecting and again after each Commit or Rollback; Disconnect
 * commits the open one and the destructor rolls it back.
 */
#include "db/transaction.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "os/paths.h"

namespace rt {

// ---------------------------------------------------------------- SqlValue

SqlValue SqlValue::blob(const Blob& bytes)
{
    // A separate factory is needed because Blob and String are both std::string, so a constructor
    // could not tell bytes from text.
    SqlValue v;
    v.kind_ = Kind::Blob;
    v.bytes_ = bytes;
    return v;
}

long long SqlValue::asNumber() const
{
    // Reals truncate toward zero (2.9 gives 2); text is parsed in base 10 from its leading digits,
    // so "42abc" gives 42 and "abc" gives 0; blobs and null give 0.
    switch (kind_) {
    case Kind::Number: return number_;
    case Kind::Real: return static_cast<long long>(real_);
    case Kind::Text: return std::strtoll(bytes_.c_str(), nullptr, 10);
    default: return 0;
    }
}

Double SqlValue::asReal() const
{
    switch (kind_) {
    case Kind::Number: return static_cast<Double>(number_);
    case Kind::Real: return real_;
    case Kind::Text: return std::strtod(bytes_.c_str(), nullptr);
    default: return 0;
    }
}

String SqlValue::asText() const
{
    switch (kind_) {
    case Kind::Number: return std::to_string(number_);
    case Kind::Real: {
        char buf[32];
        // %.15g writes up to 15 significant digits without trailing zeros: 0.5 prints as "0.5" and
        // 1e20 as "1e+20".
        std::snprintf(buf, sizeof buf, "%.15g", real_);
        return buf;
    }
    case Kind::Text:
    case Kind::Blob: return bytes_;
    default: return {};
    }
}

bool SqlValue::operator==(const SqlValue& o) const
{
    // Different kinds are unequal, so number 1 and real 1.0 differ; two nulls are equal.
    if (kind_ != o.kind_)
        return false;
    switch (kind_) {
    case Kind::Null: return true;
    case Kind::Number: return number_ == o.number_;
    case Kind::Real: return real_ == o.real_;
    default: return bytes_ == o.bytes_;
    }
}

namespace {

QVariant toVariant(const SqlValue& v)
{
    switch (v.kind()) {
    case SqlValue::Kind::Number: return QVariant(static_cast<qlonglong>(v.asNumber()));
    case SqlValue::Kind::Real: return QVariant(v.asReal());
    case SqlValue::Kind::Text: return QVariant(QString::fromStdString(v.asText()));
    case SqlValue::Kind::Blob: {
        const Blob b = v.asBlob();
        return QVariant(QByteArray(b.data(), qsizetype(b.size())));
    }
    case SqlValue::Kind::Null: break;
    }
    // A null becomes a null QVariant typed as a string, which the statement receives as NULL.
    return QVariant(QMetaType(QMetaType::QString));
}

SqlValue fromVariant(const QVariant& v)
{
    if (v.isNull())
        return SqlValue();
    // Bool is read as a number (true gives 1); any type not listed, dates included, falls back to
    // its string form.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return SqlValue(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return SqlValue(v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return SqlValue::blob(Blob(b.constData(), size_t(b.size())));
    }
    default:
        return SqlValue(v.toString().toStdString());
    }
}

String lowerTrimmed(const String& s)
{
    return QString::fromStdString(s).trimmed().toLower().toStdString();
}

// An UPDATE or DELETE that touches no row reports "not found".
bool changesExistingRows(const String& sql)
{
    // Lowered and trimmed first, so "  UPDATE t" matches; seven characters leave room for either
    // six-letter keyword.
    const String head = lowerTrimmed(sql).substr(0, 7);
    return head.rfind("update", 0) == 0 || head.rfind("delete", 0) == 0;
}

} // namespace

// ------------------------------------------------------------- Transaction

struct Transaction::Connection {
    QString name;
    bool inTransaction = false;

    // The handle is looked up by name with open set to false, so getting it never reopens a closed
    // connection.
    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }
};

Transaction::Transaction(std::string className) : Object(std::move(className)) {}

Transaction::~Transaction()
{
    // Leaving the connection open would keep the file locked and the pending
    // transaction undecided; ending the object ends both without a commit.
    if (connection_) {
        const QString name = connection_->name;
        {
            QSqlDatabase db = connection_->db();
            if (connection_->inTransaction)
                db.rollback();
            db.close();
        }
        connection_.reset();
        QSqlDatabase::removeDatabase(name);
    }
}

bool Transaction::isConnected() const
{
    return connection_ != nullptr;
}

void Transaction::succeed(Long rows)
{
    SQLCode = 0;
    SQLDBCode = 0;
    SQLErrText.clear();
    SQLNRows = rows;
}

void Transaction::fail(const String& text, Long dbCode)
{
    SQLCode = -1;
    SQLDBCode = dbCode;
    SQLErrText = text;
    SQLNRows = 0;
}

namespace {

Long nativeCode(const QSqlError& e)
{
    bool ok = false;
    // A code that is not a number, empty included, becomes -1.
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? Long(code) : -1;
}

String errorText(const QSqlError& e)
{
    // The database's own message is preferred, and text() is used when the database gave none.
    QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return text.trimmed().toStdString();
}

} // namespace

bool Transaction::requireConnection()
{
    if (connection_)
        return true;
    fail("Transaction not connected");
    return false;
}

void Transaction::beginIfManual()
{
    if (AutoCommit || !connection_)
        return;
    // inTransaction records whether beginning succeeded, so a failed begin leaves Commit and
    // Rollback with nothing to end.
    connection_->inTransaction = connection_->db().transaction();
}

void Transaction::Connect()
{
    if (connection_) {
        fail("Transaction already connected");
        return;
    }
    const String dbms = lowerTrimmed(DBMS);
    if (dbms.empty()) {
        fail("No database interface given (DBMS is empty)");
        return;
    }
    if (dbms != "sqlite") {
        fail("Database interface \"" + DBMS + "\" is not supported: only SQLite databases can be connected");
        return;
    }
    if (QString::fromStdString(Database).trimmed().isEmpty()) {
        fail("No database file given (Database is empty)");
        return;
    }
    if (!QSqlDatabase::isDriverAvailable("QSQLITE")) {
        fail("The SQLite database driver is not installed");
        return;
    }

    // The process-wide counter gives each connection a distinct Qt name, such as rt_transaction_1
    // and then rt_transaction_2.
    static std::atomic<unsigned> counter{0};
    auto connection = std::make_unique<Connection>();
    connection->name = QString("rt_transaction_%1").arg(++counter);
    bool opened = false;
    QSqlError error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection->name);
        db.setDatabaseName(QString::fromStdString(os::hostPathFor(Database)));
        opened = db.open();
        if (opened) {
            // Opening succeeds on any file; reading the schema proves that it
            // is a database, so a wrong file fails here and not at the first
            // statement.
            QSqlQuery probe(db);
            if (!probe.exec("SELECT count(*) FROM sqlite_master")) {
                error = probe.lastError();
                opened = false;
            }
        } else {
            error = db.lastError();
        }
        // On failure the handle is closed inside the block and the name removed after it, so no
        // registered connection is left behind; error keeps the cause for the message.
        if (!opened)
            db.close();
    }
    if (!opened) {
        QSqlDatabase::removeDatabase(connection->name);
        fail("Cannot open database \"" + Database + "\": " + errorText(error), nativeCode(error));
        return;
    }
    // The object counts as connected only once the probe has passed.
    connection_ = std::move(connection);
    beginIfManual();
    succeed();
}

void Transaction::Disconnect()
{
    if (!requireConnection())
        return;
    // Disconnecting keeps the work done: the open transaction is committed.
    QSqlError error;
    const QString name = connection_->name;
    {
        QSqlDatabase db = connection_->db();
        // A failed commit is rolled back so that the file is not left with an undecided
        // transaction; the failure is reported only after the connection is gone.
        if (connection_->inTransaction && !db.commit()) {
            error = db.lastError();
            db.rollback();
        }
        db.close();
    }
    connection_.reset();
    QSqlDatabase::removeDatabase(name);
    if (error.isValid())
        fail("Commit on disconnect failed: " + errorText(error), nativeCode(error));
    else
        succeed();
}

void Transaction::Commit()
{
    endTransaction(true);
}

void Transaction::Rollback()
{
    endTransaction(false);
}

void Transaction::endTransaction(bool commit)
{
    if (!requireConnection())
        return;
    if (connection_->inTransaction) {
        QSqlDatabase db = connection_->db();
        // On failure inTransaction stays true, so a later Commit or Rollback tries again.
        if (!(commit ? db.commit() : db.rollback())) {
            const QSqlError error = db.lastError();
            fail(errorText(error), nativeCode(error));
            return;
        }
        connection_->inTransaction = false;
    }
    // In manual mode a new transaction starts at once, covering the next statements; ending with
    // no transaction open still succeeds.
    beginIfManual();
    succeed();
}

bool Transaction::run(QSqlQuery& query, const String& sql, const std::vector<SqlValue>& hostIn)
{
    // The host variables are bound, never written into the statement.
    bool ok = query.prepare(QString::fromStdString(sql));
    // When prepare fails, exec is skipped and the prepare error is reported; values bind by
    // position, in the order of hostIn, to the ? placeholders.
    if (ok) {
        for (const SqlValue& v : hostIn)
            query.addBindValue(toVariant(v));
        ok = query.exec();
    }
    if (!ok) {
        const QSqlError error = query.lastError();
        fail(errorText(error), nativeCode(error));
    }
    return ok;
}

void Transaction::Execute(const String& sql, const std::vector<SqlValue>& hostIn)
{
    if (!requireConnection())
        return;
    QSqlQuery query(connection_->db());
    if (!run(query, sql, hostIn))
        return;
    // Qt gives -1 when the count cannot be told, which is reported as 0 rows.
    const int rows = query.numRowsAffected();
    succeed(rows > 0 ? Long(rows) : 0);
    // An UPDATE or DELETE that matched nothing still succeeds, with SQLCode 100; an INSERT with 0
    // rows keeps 0.
    if (rows == 0 && changesExistingRows(sql))
        SQLCode = 100;
}

void Transaction::Select(const String& sql, const std::vector<SqlValue>& hostIn, std::vector<SqlValue>& into)
{
    if (!requireConnection())
        return;
    QSqlQuery query(connection_->db());
    // Only the first row is read, so the query does not need to keep rows for moving back.
    query.setForwardOnly(true);
    if (!run(query, sql, hostIn))
        return;
    // next() is false both when there is no row and when fetching failed; lastError tells the two
    // apart.
    if (!query.next()) {
        if (query.lastError().isValid()) {
            const QSqlError error = query.lastError();
            fail(errorText(error), nativeCode(error));
            return;
        }
        succeed(0);
        SQLCode = 100;
        return;
    }
    const QSqlRecord record = query.record();
    // into takes the result's column count, each column converted by fromVariant; rows after the
    // first are not read and SQLNRows is 1.
    into.assign(size_t(record.count()), SqlValue());
    for (int i = 0; i < record.count(); ++i)
        into[size_t(i)] = fromVariant(query.value(i));
    succeed(1);
}

} // namespace rt
