// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/team_file.h"

#include <functional>
#include <memory>
#include <utility>

namespace tombwright::testing {

// The platform's file access, with a chance to act on the file at set moments of a run: where a
// test plays another program that rewrites, replaces or takes the team file. Each action runs
// once, at the first such moment; an undo that writes again must not meet it a second time.
class MeddlingAccess final : public TeamFileAccess {
public:
    explicit MeddlingAccess(TeamFileAccess& real = platformTeamFileAccess()) : real_(real) {}

    std::function<void()> beforeOpenForReading;
    std::function<void()> afterOpenForReading;
    std::function<void()> beforeOpenForWriting;
    std::function<void()> afterOpenForWriting;
    // Through the file open for writing, just before the grave byte goes in.
    std::function<void()> beforeWrite;
    // Right after the file open for writing was flushed, or closed: where a test plays storage
    // that says no by throwing.
    std::function<void()> afterFlush;
    std::function<void()> afterClose;
    // Right after a duplicate of the file open for writing was closed, whether that failed or
    // not; a failure goes on after it.
    std::function<void()> afterCloseDuplicate;

    std::unique_ptr<TeamFile> openForReading(std::u16string_view path) override {
        run(beforeOpenForReading);
        auto file = real_.openForReading(path);
        run(afterOpenForReading);
        return file;
    }
    std::unique_ptr<TeamFile> openForReadingAndWriting(std::u16string_view path) override {
        run(beforeOpenForWriting);
        auto file = std::make_unique<Meddled>(real_.openForReadingAndWriting(path), *this);
        run(afterOpenForWriting);
        return file;
    }
    std::optional<FileIdentity> identityAt(std::u16string_view path) override {
        return real_.identityAt(path);
    }

private:
    static void run(std::function<void()>& action) {
        if (const std::function<void()> once = std::exchange(action, nullptr))
            once();
    }

    class Meddled final : public TeamFile {
    public:
        Meddled(std::unique_ptr<TeamFile> file, MeddlingAccess& access)
            : file_(std::move(file)), access_(access) {}
        FileIdentity identity() const override { return file_->identity(); }
        std::uint64_t size() override { return file_->size(); }
        std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into) override {
            return file_->readAt(offset, into);
        }
        void writeByteAt(std::uint64_t offset, std::uint8_t byte) override {
            run(access_.beforeWrite);
            file_->writeByteAt(offset, byte);
        }
        void truncate(std::uint64_t size) override { file_->truncate(size); }
        void flush() override {
            file_->flush();
            run(access_.afterFlush);
        }
        void closeDuplicate() override {
            try {
                file_->closeDuplicate();
            } catch (const std::exception&) {
                run(access_.afterCloseDuplicate);
                throw;
            }
            run(access_.afterCloseDuplicate);
        }
        void close() override {
            file_->close();
            run(access_.afterClose);
        }

    private:
        std::unique_ptr<TeamFile> file_;
        MeddlingAccess& access_;
    };

    TeamFileAccess& real_;
};

} // namespace tombwright::testing
