// gift-server: answers form posts whose field "email" holds a gift code, with that code's reply.
#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>
#include <thread>

#include "BoundedServer.h"
#include "GiftBook.h"

int main(int argc, char** argv) {
  CLI::App app{"Local gift service: answers gift-code form posts from a JSON file of gift lists."};
  std::string host = "127.0.0.1";
  int port = 8642;
  std::string giftsPath;
  double delay = 0;
  app.add_option("--host", host, "Address to listen on")->capture_default_str();
  app.add_option("--port", port, "Port to listen on; 0 picks a free one")->check(CLI::Range(0, 65535))
      ->capture_default_str();
  app.add_option("--gifts", giftsPath, "JSON file mapping codes to gift lists or status texts")->required();
  app.add_option("--delay", delay, "Seconds to wait before each answer")->check(CLI::NonNegativeNumber);
  CLI11_PARSE(app, argc, argv);

  // Declared outside the try because the handler below refers to it for as long as the server
  // runs.
  GiftBook book;
  try {
    book = GiftBook::Load(giftsPath);
  } catch (const std::exception& e) {
    std::cerr << "gift-server: " << e.what() << "\n";
    return 1;
  }

  BoundedServer server;
  // The pattern matches any path, so a client may post to whichever address it is set up with.
  server.Post(".*", [&](const httplib::Request& req, httplib::Response& res) {
    // Only a missing field is refused. An empty one goes on to Reply, which looks it up like any
    // other code.
    if (!req.has_param("email")) {
      res.status = 400;
      res.set_content("missing form field \"email\"\n", "text/plain; charset=utf-8");
      return;
    }
    // The wait comes after the field check, so the 400 above is sent without it. It holds up this
    // connection's worker only.
    std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    res.set_content(book.Reply(req.get_param_value("email")), "text/plain; charset=utf-8");
  });
  return server.Run("gift-server", host, port);
}
