// SPDX-License-Identifier: MIT
#pragma once

#include "convertformats.h"

#include <cstdio>
#include <string>

namespace prismal::cli {

// `prismal --convert -`: every line of the input is a colour text converted as --convert
// converts it, with the same formats; the results are written in the order read (one JSON
// object a line with --json). Blank lines and lines of nothing but comments are skipped. A line
// that is no colour gets its own line on err, "prismal: line N: …", and the others still
// convert. The exit status: 0, or 2 if any line failed (or the request's formats are wrong),
// or 1 if the output could not be written.
int runConvertBatch(const ConvertRequest &request, std::FILE *in, std::FILE *out, std::FILE *err);

// The same over texts, for tests: what would be written to out and to err.
struct BatchResult
{
    int exitCode = 0;
    std::string out;
    std::string err;
};
BatchResult convertBatchText(const ConvertRequest &request, const std::string &input);

} // namespace prismal::cli
