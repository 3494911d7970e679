// Presses on the board. Any mouse or pen button plays where it lands, as on the desktop; a
// finger aims first. The browser's own reactions to a press on the board are off.
mergeInto(LibraryManager.library, {
  $GlueBoardPointer__deps: ['$Glue', '$GlueAimByTouch'],
  $GlueBoardPointer: function (board) {
    board.addEventListener('pointerdown', function (e) {
      e.preventDefault();
      if (e.pointerType === 'touch') return;
      _WebBoardPointerDown.apply(null, Glue.onBoard(board, e));
    });
    board.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    GlueAimByTouch(board);
  },

  // While a finger rests on the board the game marks the cell under it, and the stone goes
  // where it lifts. Lifting off the board, the browser taking the touch over, or a second
  // finger cancels; nothing is played until every finger is up again.
  $GlueAimByTouch__deps: ['$Glue'],
  $GlueAimByTouch: function (board) {
    var fingers = {};
    var aiming = null;  // the pointerId of the finger that aims
    function aim(e) { _WebBoardAim.apply(null, Glue.onBoard(board, e)); }
    function end(e, play) {
      delete fingers[e.pointerId];
      if (e.pointerId !== aiming) return;
      aiming = null;
      _WebBoardAimEnd.apply(null, [play ? 1 : 0].concat(Glue.onBoard(board, e)));
    }
    board.addEventListener('pointerdown', function (e) {
      if (e.pointerType !== 'touch') return;
      fingers[e.pointerId] = true;
      if (Object.keys(fingers).length === 1) {
        aiming = e.pointerId;
        board.setPointerCapture(e.pointerId);
        aim(e);
      } else if (aiming !== null) {
        aiming = null;
        _WebBoardAimEnd(0, 0, 0, 0);
      }
    });
    board.addEventListener('pointermove', function (e) {
      if (e.pointerId === aiming) aim(e);
    });
    board.addEventListener('pointerup', function (e) { end(e, true); });
    board.addEventListener('pointercancel', function (e) { end(e, false); });
  },
});
