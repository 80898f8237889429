// The headers nearly every test source includes, compiled once per build configuration and
// shared by every test program (tv_add_test): GoogleTest alone is half of a test source's
// compile time. Only system headers belong here, so that no engine change rebuilds the header.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
