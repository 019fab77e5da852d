#include "engine/records/thread_params.h"

#include "kernel/json_text.h"

namespace kestrov_ide_engine::records {

kestrov_kernel::Json write_sandbox_approval_params(const ThreadOptions& options) {
  kestrov_kernel::Json params = kestrov_kernel::Json::object();
  if (options.cwd) params["cwd"] = *options.cwd;
  params["sandbox"] = sandbox_text(options.sandbox);
  params["approvalPolicy"] = approval_policy_for(options.sandbox);
  if (options.model) params["model"] = *options.model;
  return params;
}

}  // namespace kestrov_ide_engine::records
