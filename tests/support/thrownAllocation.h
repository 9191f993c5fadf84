#pragma once
// Running a plug-in entry out of memory: the entry is run once as it is, counting the host
// allocations of one kind it makes (Strings, objects, its own instances), then once with each of
// them (at most `most`) throwing std::bad_alloc in turn. Every such run must answer the entry's failure, print the one line
// "Sylvo Error: out of memory in <what>" and let nothing out to the caller, as the host cannot
// unwind plug-in code.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/standin/console.h"
#include "host/standin/failureInjection.h"

// entry() answers the entry's result; failed(result) says whether it is the failure answer.
template <class Entry, class Failed>
void expectOutOfMemoryCaught(const std::string& what, standin::AllocKind kind, Entry entry, Failed failed,
                             long most = 200) {
    const long before = standin::allocationCalls(kind);
    entry();
    const long made = standin::allocationCalls(kind) - before;
    ASSERT_GT(made, 0) << "the entry makes nothing of this kind to fail";
    for (long k = 0; k < made && k < most; ++k) {
        SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(made));
        standin::clearConsole();
        standin::throwNext(kind, 1, static_cast<int>(k));
        bool answeredFailure = false;
        EXPECT_NO_THROW(answeredFailure = failed(entry()));
        standin::failNext(kind, 0);
        EXPECT_TRUE(answeredFailure);
        EXPECT_EQ(standin::consoleLines(), std::vector<std::string>{"Sylvo Error: out of memory in " + what});
    }
    standin::clearConsole();
}
