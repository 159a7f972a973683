#pragma once
// Root of every table record. A record's public fields are its table's columns in column order;
// each record class lists them once, in its `Columns` descriptor list.
struct BaseDTO {
    bool operator==(const BaseDTO&) const = default;
};
