// Presses on the board. A mouse or pen press and every finger's down, move, up and cancel go to
// the game as they come, which decides what each does. The browser's own reactions to a press
// on the board are off.
mergeInto(LibraryManager.library, {
  $GlueBoardPointer__deps: ['$Glue'],
  $GlueBoardPointer: function (board) {
    function finger(report, e) { report.apply(null, [e.pointerId].concat(Glue.onBoard(board, e))); }
    function touch(e) { return e.pointerType === 'touch'; }
    board.addEventListener('pointerdown', function (e) {
      e.preventDefault();
      if (!touch(e)) return _WebBoardPress.apply(null, Glue.onBoard(board, e));
      // Held by the board, so that the finger's move and lift come here wherever it goes.
      board.setPointerCapture(e.pointerId);
      finger(_WebFingerDown, e);
    });
    board.addEventListener('pointermove', function (e) { if (touch(e)) finger(_WebFingerMove, e); });
    board.addEventListener('pointerup', function (e) { if (touch(e)) finger(_WebFingerUp, e); });
    board.addEventListener('pointercancel', function (e) { if (touch(e)) _WebFingerCancel(e.pointerId); });
    board.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  },
});
