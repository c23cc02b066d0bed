#pragma once

#include "report/ReportError.h"
#include "report/ReportFitError.h"

#include <QString>
#include <functional>
#include <optional>

// What a step of the report engine refused, for a test to compare with what the user is told.
namespace Failures {

// The message of the ReportError the step threw; empty when it threw none.
inline QString errorOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const ReportError& e) {
        return e.message();
    }
    return QString();
}

// The lines the step found not to fit; none when everything fitted.
inline std::optional<ReportFitError> fitErrorOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const ReportFitError& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace Failures
