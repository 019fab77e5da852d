#include "engine/binary/blocking_pool.h"

namespace kestrov_ide_engine::binary {

boost::asio::thread_pool& blocking_pool() {
  static boost::asio::thread_pool pool(4);
  return pool;
}

}  // namespace kestrov_ide_engine::binary
