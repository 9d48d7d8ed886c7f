// Precompiled for the test executables: the test framework and the standard and Boost headers that
// nearly every test reads. Only headers that do not change with our code belong here.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <boost/container/vector.hpp>
#include <boost/unordered/unordered_map.hpp>
