/*
 * Writes events as JSON lines to a file or to standard output. The event methods build just their
 * own fields and pass them to write, which adds the time, the event name and the line end. When
 * nothing is open, write returns at once, so callers need not check first.
 */
#include "hosts/common/Trace.h"

#include "hosts/common/Json.h"

namespace host {

Trace::Trace(const std::string& path, std::function<double()> clock, std::string linePrefix)
    : path_(path), clock_(std::move(clock)), linePrefix_(std::move(linePrefix)) {
    // out_ stays null, and ok() looks at path_ to tell this from a file that failed to open.
    if (path.empty()) return;
    out_ = path == "-" ? stdout : std::fopen(path.c_str(), "w");
}

Trace::~Trace() {
    // Standard output belongs to the process and stays open.
    if (out_ && out_ != stdout) std::fclose(out_);
}

void Trace::write(const std::string& event, const std::string& fields) {
    if (!out_) return;
    std::string line =
        linePrefix_ + "{\"t\":" + jsonNumber(clock_()) + ",\"event\":" + jsonString(event);
    if (!fields.empty()) line += "," + fields;
    line += "}\n";
    std::fputs(line.c_str(), out_);
    // Flushing each line keeps the events so far readable if the process ends abruptly.
    std::fflush(out_);
}

void Trace::scene(const std::string& name, const std::string& lookJson) {
    // lookJson goes in unquoted and so must be JSON itself; an empty one becomes {} to keep the
    // line valid.
    write("scene",
          "\"name\":" + jsonString(name) + ",\"look\":" + (lookJson.empty() ? "{}" : lookJson));
}
void Trace::file(const std::string& name) { write("file", "\"name\":" + jsonString(name)); }
void Trace::log(const std::string& text) { write("log", "\"text\":" + jsonString(text)); }
void Trace::request(const std::string& method) {
    write("host", "\"method\":" + jsonString(method));
}

void Trace::onMusic(const std::string& file, bool loop) {
    write("music", "\"file\":" + jsonString(file) + ",\"loop\":" + (loop ? "true" : "false"));
}
void Trace::onMusicPause() { write("music_pause"); }
void Trace::onMusicResume() { write("music_resume"); }
void Trace::onMusicVolume(float v) { write("music_volume", "\"value\":" + jsonNumber(v)); }
void Trace::onEffect(const std::string& file, bool loop, unsigned id) {
    write("effect", "\"file\":" + jsonString(file) + ",\"loop\":" + (loop ? "true" : "false") +
                        ",\"id\":" + std::to_string(id));
}
void Trace::onEffectStop(unsigned id) { write("effect_stop", "\"id\":" + std::to_string(id)); }
void Trace::onEffectsStopAll() { write("effects_stop_all"); }
void Trace::onEffectsPauseAll() { write("effects_pause_all"); }
void Trace::onEffectsResumeAll() { write("effects_resume_all"); }
void Trace::onEffectsVolume(float v) { write("effects_volume", "\"value\":" + jsonNumber(v)); }

}  // namespace host
