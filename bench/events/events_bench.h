#pragma once

#include "app_storage.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <utility>

// What the event benchmarks' mains share.
namespace EventsBench {

// Takes the run's own "--name=N" flags (N at least 1) out of argv and leaves the library's in place.
inline void takeCountFlags(int& argc, char** argv,
                           std::initializer_list<std::pair<std::string_view, int*>> flags) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        bool taken = false;
        for (const auto& [name, value] : flags)
            if (arg.size() > name.size() + 2 && arg.substr(0, 2) == "--" &&
                arg.substr(2, name.size()) == name && arg[name.size() + 2] == '=') {
                *value = std::max(1, std::atoi(argv[i] + name.size() + 3));
                taken = true;
                break;
            }
        if (!taken)
            argv[kept++] = argv[i];
    }
    argc = kept;
}

// Opens the app's local stores in `storage` and hands the remaining arguments to the library; false when
// the stores do not open or an argument is unknown.
inline bool start(int& argc, char** argv, const QTemporaryDir& storage) {
    if (!AppStorage::initAndWait(storage.path()).isEmpty())
        return false;
    benchmark::Initialize(&argc, argv);
    return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

} // namespace EventsBench
