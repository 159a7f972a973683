#pragma once
// A group of table access objects that are set up and loaded together.

class BaseModel {
public:
    virtual ~BaseModel() = default;
    // Creates or upgrades the model's tables. SQLITE_OK or the first error code.
    virtual int Init() { return 0; }
    // Loads every table's cache from the database. False when any table could not be read.
    virtual bool CacheFromDB() { return true; }
};
