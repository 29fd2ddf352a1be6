// The one error type of the file readers: its message says what is wrong and where.
#pragma once

#include <stdexcept>
#include <string>

class DataError : public std::runtime_error
{
  public:
    explicit DataError(const std::string& message) : std::runtime_error(message) {}
};
