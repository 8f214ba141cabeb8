/*
 * Sends bytes on a socket in call order, trying an immediate write first and queueing only what
 * the system did not take. While writing_ is set, one asynchronous write is running on the front
 * of writes_, and its handler starts the next. A requested close waits until that chain runs dry.
 */
#include "net/StreamWriteQueue.h"

#include <boost/asio/write.hpp>

#include "net/AsioPump.h"

namespace Velmo::Networking {

void StreamWriteQueue::Write(boost::asio::ip::tcp::socket& socket, std::shared_ptr<void> keep,
                             std::vector<std::uint8_t> bytes, std::uint16_t id, Failed failed) {
    // The direct attempt is made only when nothing is outstanding; otherwise these bytes would
    // overtake queued ones.
    if (!writing_) {
        boost::system::error_code error;
        const std::size_t done = AsioPump::WriteAvailable(socket, bytes, error);
        if (error) {
            if (failed)
                failed(error.message() + "\n" + ",proto:" + std::to_string(id));
            return;
        }
        if (done == bytes.size()) {
            if (closeWhenWritten_) {
                boost::system::error_code ignored;
                socket.close(ignored);
            }
            return;
        }
        // Only the unsent tail is queued: if 300 of 1000 bytes were taken, 700 remain.
        bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(done));
    }
    writes_.push_back({std::move(bytes), id, std::move(failed)});
    if (!writing_)
        Next(socket, std::move(keep));
}

void StreamWriteQueue::CloseWhenWritten(boost::asio::ip::tcp::socket& socket) {
    closeWhenWritten_ = true;
    if (!writing_) {
        boost::system::error_code ignored;
        socket.close(ignored);
    }
}

void StreamWriteQueue::Next(boost::asio::ip::tcp::socket& socket, std::shared_ptr<void> keep) {
    if (writes_.empty()) {
        writing_ = false;
        if (closeWhenWritten_) {
            boost::system::error_code ignored;
            socket.close(ignored);
        }
        return;
    }
    writing_ = true;
    // The buffer points into the front entry, which must stay in place until the handler runs.
    // Appending to a deque leaves references to its elements valid, so Write may queue more
    // meanwhile.
    boost::asio::async_write(socket, boost::asio::buffer(writes_.front().bytes),
                             [this, &socket, keep](const boost::system::error_code& error, std::size_t) {
                                 Pending done = std::move(writes_.front());
                                 writes_.pop_front();
                                 if (error) {
                                     // The state is reset before the callback, so a Write made
                                     // from it finds an idle queue.
                                     writes_.clear();
                                     writing_ = false;
                                     if (done.failed)
                                         done.failed(error.message() + "\n" + ",proto:" + std::to_string(done.id));
                                     return;
                                 }
                                 Next(socket, keep);
                             });
    AsioPump::Ensure();
}

} // namespace Velmo::Networking
