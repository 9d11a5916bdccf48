// Parsing with worker processes (parsedemo -j N).
//
// parse_with_workers() forks the workers after start-up, so each shares the
// loaded grammar copy-on-write.  The calling process reads the input in
// batches of whole lines, hands each batch to the least busy worker over a
// socket, and writes the batches' outputs on `out` in input order; each
// worker runs `handle` on its lines with std::cout captured, so the output
// is byte for byte what the same handler gives in one process.
//
// Ownership: the workers are children of the caller and are waited for
// before the function returns.  Call it from a single-threaded process.
#ifndef LORVAN_APP_WORKER_POOL_H_
#define LORVAN_APP_WORKER_POOL_H_

#include <functional>
#include <iosfwd>
#include <string>

#include "app/line_reader.h"
#include "app/progress.h"

namespace lorvan {

// Handles one input line, numbered from 1, writing its output on std::cout.
using LineHandlerFn = std::function<void(const std::string& line, long number)>;

// Parses every line of `input` with `workers` (at least 1) processes.  When
// `flush_each_batch` is set, `out` is flushed after every batch written.
// Returns false, after a message on standard error, when a worker stopped
// before it finished its lines or could not be started.
bool parse_with_workers(int workers, LineReader& input, const LineHandlerFn& handle, std::ostream& out,
                        bool flush_each_batch, Progress& progress);

}  // namespace lorvan

#endif  // LORVAN_APP_WORKER_POOL_H_
