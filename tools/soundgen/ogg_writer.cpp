/*
 * Encodes a mono float buffer as Ogg Vorbis and writes it to disk in one call. Samples enter the
 * encoder in chunks, come back as blocks, then packets, and are gathered into Ogg pages for the
 * file. The libraries keep the state between these steps, so the three header packets must go in
 * before any audio.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace soundgen {

bool WriteOgg(const std::string& path, const std::vector<float>& samples, int rate, float quality) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
    std::fclose(out);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "skyhook soundgen");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // A fixed serial: remaking the sounds gives the same files.
  ogg_stream_init(&stream, 0x5eed);
  ogg_page page;
  ogg_packet packet;
  bool ok = true;
  // A short write clears `ok` but encoding runs on, so the cleanup at the end still happens.
  auto writePage = [&] {
    ok &= std::fwrite(page.header, 1, page.header_len, out) == static_cast<std::size_t>(page.header_len);
    ok &= std::fwrite(page.body, 1, page.body_len, out) == static_cast<std::size_t>(page.body_len);
  };
  {
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // The format fixes this header order, and the flush afterwards makes audio begin on a fresh
    // page.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    while (ogg_stream_flush(&stream, &page)) writePage();
  }
  constexpr std::size_t CHUNK = 1024;
  std::size_t at = 0;
  bool ended = false;
  while (!ended) {
    std::size_t n = std::min(CHUNK, samples.size() - at);
    if (n == 0) {
      // Zero marks the end of input, and the page holding the last packet then ends the outer
      // loop: 2500 samples go in as 1024, 1024, 452, 0.
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (std::size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      at += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) {
          writePage();
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
  }
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  // Closing writes out buffered data, so it can fail too.
  ok &= std::fclose(out) == 0;
  return ok;
}

}  // namespace soundgen
