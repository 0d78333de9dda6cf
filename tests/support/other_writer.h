// A second connection to a settings store file, standing for another process that holds its write lock.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

// Another process's connection to the same file, which can hold the write lock.
class OtherWriter {
  public:
    explicit OtherWriter(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_busy_timeout(db_, 2000);
    }
    ~OtherWriter() { sqlite3_close(db_); }
    // True once the lock is held.
    bool Lock() { return sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK; }
    // True once even readers are shut out, as a program in exclusive locking mode does; it lasts until the
    // connection closes.
    bool LockOutReaders() {
        return sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr,
                            nullptr) == SQLITE_OK;
    }
    bool Unlock() { return sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK; }
    // The value on disk, as text; empty when the key is absent.
    std::string Value(const std::string& key) {
        std::string value;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        return value;
    }

  private:
    sqlite3* db_ = nullptr;
};
