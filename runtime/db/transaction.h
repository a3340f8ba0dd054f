#pragma once
// The transaction object: the program's connection to a database. The
// program fills its connection fields, then CONNECTs; every operation leaves
// its outcome in SQLCode (0 success, 100 no row found, -1 failure),
// SQLDBCode, SQLErrText and SQLNRows instead of raising an error.
//
// The one database interface is "SQLite" (any letter case): `Database` names
// the database file, as a program path. Any other interface fails to connect
// with a message naming it.
#include <memory>
#include <type_traits>
#include <vector>

#include "core/object.h"
#include "core/types.h"

class QSqlQuery;

namespace rt {

// A value crossing an embedded statement: a host variable going in, or a
// column coming out. Text and blob are both bytes; the kind decides how the
// database stores them.
class SqlValue {
public:
    enum class Kind { Null, Number, Real, Text, Blob };

    SqlValue() = default;
    SqlValue(NullValue) {}
    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    SqlValue(T v) : kind_(Kind::Number), number_(static_cast<long long>(v)) {}
    SqlValue(Double v) : kind_(Kind::Real), real_(v) {}
    SqlValue(const String& v) : kind_(Kind::Text), bytes_(v) {}
    SqlValue(const char* v) : kind_(Kind::Text), bytes_(v) {}
    static SqlValue blob(const Blob& bytes);

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    // The value as the program's variables take it; null gives zero or "".
    long long asNumber() const;
    Double asReal() const;
    String asText() const;
    Blob asBlob() const { return bytes_; }

    bool operator==(const SqlValue& o) const;

private:
    Kind kind_ = Kind::Null;
    long long number_ = 0;
    Double real_ = 0;
    std::string bytes_;
};

class Transaction : public Object {
public:
    explicit Transaction(std::string className = "transaction");
    ~Transaction() override;

    ObjectType TypeOf() const override { return ObjectType::Transaction; }

    // Connection fields, set by the program before Connect.
    String DBMS;
    String Database;
    String UserId;
    String DBPass;
    String LogId;
    String LogPass;
    String ServerName;
    String DBParm;
    String Lock;
    Boolean AutoCommit = false;

    // Outcome of the last operation.
    Long SQLCode = 0;
    Long SQLDBCode = 0;
    String SQLErrText;
    Long SQLNRows = 0;

    // CONNECT, DISCONNECT, COMMIT, ROLLBACK.
    void Connect();
    void Disconnect();
    void Commit();
    void Rollback();

    bool isConnected() const;

    // An embedded statement that returns no rows (INSERT, UPDATE, DELETE, DDL).
    // `hostIn` binds to the statement's "?" placeholders in order; values are
    // never spliced into the text. SQLNRows is the number of rows changed;
    // an UPDATE or DELETE that changes no row gives SQLCode 100.
    void Execute(const String& sql, const std::vector<SqlValue>& hostIn = {});

    // A singleton SELECT: the first row's columns go into `into` (resized to
    // the column count). No row: SQLCode 100 and `into` left as it was.
    void Select(const String& sql, const std::vector<SqlValue>& hostIn, std::vector<SqlValue>& into);

private:
    bool requireConnection();
    void succeed(Long rows = 0);
    void fail(const String& text, Long dbCode = -1);
    void beginIfManual();
    // Commits or rolls back the open transaction, then starts the next one.
    void endTransaction(bool commit);
    // Prepares the statement, binds the host variables and runs it; a failure
    // is reported in SQLCode and the result is false.
    bool run(QSqlQuery& query, const String& sql, const std::vector<SqlValue>& hostIn);

    struct Connection;
    std::unique_ptr<Connection> connection_;
};

} // namespace rt
