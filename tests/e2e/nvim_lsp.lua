-- Neovim as a script author runs it: opens the file given on the command line, starts
-- `rokuro-script lsp` as its language server, waits for the diagnostics, asks for a hover, and
-- writes what it got to $NVIM_LSP_OUT: one line per diagnostic (LINE:COLUMN:MESSAGE, both from 1,
-- the column in bytes of the buffer's own text), then "hover:" and the hover's first line.
-- Works with Neovim 0.7 (start_client and buf_attach_client) and later.
local out = os.getenv('NVIM_LSP_OUT')
local server = os.getenv('ROKURO_SCRIPT_BINARY')
local lines = {}
local function finish()
  vim.fn.writefile(lines, out)
  vim.cmd('qa!')
end

vim.cmd('edit ' .. vim.fn.fnameescape(vim.fn.argv(0)))
local client = vim.lsp.start_client({ name = 'rokuro', cmd = { server, 'lsp' }, root_dir = vim.fn.getcwd() })
if not client then
  table.insert(lines, 'no client')
  return finish()
end
vim.lsp.buf_attach_client(0, client)

if not vim.wait(10000, function() return #vim.diagnostic.get(0) > 0 end, 20) then
  table.insert(lines, 'no diagnostics')
  return finish()
end
for _, d in ipairs(vim.diagnostic.get(0)) do
  table.insert(lines, string.format('%d:%d:%s', d.lnum + 1, d.col + 1, d.message))
end

-- Hover over the first command of line 2, as K would.
local params = { textDocument = vim.lsp.util.make_text_document_params(), position = { line = 1, character = 3 } }
local answers = vim.lsp.buf_request_sync(0, 'textDocument/hover', params, 5000) or {}
for _, answer in pairs(answers) do
  if answer.result and answer.result.contents then
    local text = answer.result.contents.value or ''
    table.insert(lines, 'hover:' .. (vim.split(text, '\n')[2] or ''))
  end
end
finish()
